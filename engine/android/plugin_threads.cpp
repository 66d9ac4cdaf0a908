#include "engine/android/plugin_threads.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/main_thread_queue.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace engine::detail {
namespace {

// Frame times are sums of binary fractions: a wait of exactly 0.5 s must not miss its frame.
constexpr double kTimeSlack = 1e-9;
// A frame waits this long at most for a released thread to wait again; only a listener that
// blocks on the main thread could take longer.
constexpr auto kStepLimit = std::chrono::seconds(10);

struct Plugin {
  enum class State { kRunning, kWaiting, kReleased, kDone };
  bool engineTimed = false;  // started under an engine: waits count its time
  State state = State::kRunning;
  double stepStart = 0.0;  // the engine time the current step began at
  double wakeAt = 0.0;     // while waiting: the engine time the wait ends at
  std::jthread thread;
};

// Guards every Plugin's state and the list.
std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::condition_variable_any& Changed() {
  static std::condition_variable_any changed;
  return changed;
}

// In start order, which is the order waits that end in the same frame are released in.
std::vector<std::shared_ptr<Plugin>>& Plugins() {
  static std::vector<std::shared_ptr<Plugin>> plugins;
  return plugins;
}

thread_local Plugin* self = nullptr;  // the plug-in a plug-in thread runs

// Main thread, lock held: waits until `p` waits again or ends.
void AwaitStep(std::unique_lock<std::mutex>& lock, const Plugin& p) {
  const bool settled = Changed().wait_for(lock, kStepLimit, [&p] {
    return p.state == Plugin::State::kWaiting || p.state == Plugin::State::kDone;
  });
  if (!settled) Debug::LogError("Simulated plug-in: a thread did not come back within 10 s");
}

// Phase 2: every wait whose time has come ends, one thread after the other.
void ReleaseDueWaits() {
  const double now = Time::unscaledTimeAsDouble();
  std::unique_lock lock(Mutex());
  const std::vector<std::shared_ptr<Plugin>> plugins = Plugins();  // a listener may start one
  for (const auto& p : plugins) {
    if (!p->engineTimed || p->state != Plugin::State::kWaiting) continue;
    if (p->wakeAt > now + kTimeSlack) continue;
    p->state = Plugin::State::kReleased;
    p->stepStart = now;
    Changed().notify_all();
    AwaitStep(lock, *p);
  }
}

struct Registrar {
  Registrar() { FrameHooks::Set(FrameHook::kPluginWaits, &ReleaseDueWaits); }
};
const Registrar registrar;

NL_STATIC_RESET([] { PluginThreads::JoinAll(); });

bool SleepRealTime(std::stop_token stop, double seconds) {
  if (seconds > 0) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, std::chrono::duration<double>(seconds), [] { return false; });
  }
  return !stop.stop_requested();
}

}  // namespace

void PluginThreads::Start(std::function<void(std::stop_token)> work) {
  auto p = std::make_shared<Plugin>();
  p->engineTimed = Engine::Current() && std::this_thread::get_id() == g_mainThread.load();
  if (p->engineTimed) p->stepStart = Time::unscaledTimeAsDouble();
  std::vector<std::shared_ptr<Plugin>> done;  // joined outside the lock
  std::unique_lock lock(Mutex());
  auto& plugins = Plugins();
  const auto ended = std::stable_partition(plugins.begin(), plugins.end(), [](const auto& q) {
    return q->state != Plugin::State::kDone;
  });
  done.assign(std::make_move_iterator(ended), std::make_move_iterator(plugins.end()));
  plugins.erase(ended, plugins.end());
  plugins.push_back(p);
  // The record outlives the thread: whoever drops it from the list joins the thread first.
  p->thread = std::jthread([raw = p.get(), work = std::move(work)](std::stop_token stop) {
    self = raw;
    work(stop);
    std::lock_guard ending(Mutex());
    raw->state = Plugin::State::kDone;
    Changed().notify_all();
  });
  if (p->engineTimed) AwaitStep(lock, *p);
  lock.unlock();
  done.clear();  // joins
}

bool PluginThreads::Sleep(std::stop_token stop, double seconds) {
  Plugin* p = self;
  if (!p || !p->engineTimed) return SleepRealTime(stop, seconds);
  std::unique_lock lock(Mutex());
  p->wakeAt = p->stepStart + std::max(seconds, 0.0);
  p->state = Plugin::State::kWaiting;
  Changed().notify_all();
  Changed().wait(lock, stop, [p] { return p->state == Plugin::State::kReleased; });
  if (p->state != Plugin::State::kReleased) return false;  // stopping
  p->state = Plugin::State::kRunning;
  return true;
}

void PluginThreads::JoinAll() {
  std::vector<std::shared_ptr<Plugin>> plugins;
  {
    std::lock_guard lock(Mutex());
    plugins.swap(Plugins());
  }
  for (const auto& p : plugins) p->thread.request_stop();
  for (const auto& p : plugins) {
    if (p->thread.joinable()) p->thread.join();
  }
}

int PluginThreads::waitingCount() {
  std::lock_guard lock(Mutex());
  return static_cast<int>(std::count_if(Plugins().begin(), Plugins().end(), [](const auto& p) {
    return p->engineTimed && p->state == Plugin::State::kWaiting;
  }));
}

void InvokeListener(const std::string& plugin, const std::shared_ptr<AndroidJavaProxy>& listener,
                    const std::string& method, const JavaArgs& args) {
  try {
    listener->Invoke(method, args);
  } catch (const std::exception& e) {
    Debug::LogError(plugin + ": listener " + listener->javaInterface() + "." + method + " failed");
    Debug::LogException(e);
  }
}

}  // namespace engine::detail
