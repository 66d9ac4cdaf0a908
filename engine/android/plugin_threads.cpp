#include "engine/android/plugin_threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

struct Worker {
  std::jthread thread;
  std::shared_ptr<std::atomic<bool>> finished;
};

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<Worker>& Workers() {
  static std::vector<Worker> workers;
  return workers;
}

std::atomic<bool> followEngineClock{false};
std::atomic<double> engineTime{0.0};

NL_STATIC_RESET([] { PluginThreads::JoinAll(); });

}  // namespace

void PluginThreads::Start(std::function<void(std::stop_token)> work) {
  std::vector<Worker> done;  // joined outside the lock
  std::lock_guard lock(Mutex());
  auto& workers = Workers();
  for (auto it = workers.begin(); it != workers.end();) {
    if (it->finished->load()) {
      done.push_back(std::move(*it));
      it = workers.erase(it);
    } else {
      ++it;
    }
  }
  auto finished = std::make_shared<std::atomic<bool>>(false);
  workers.push_back(Worker{std::jthread([work = std::move(work), finished](std::stop_token stop) {
                             work(stop);
                             finished->store(true);
                           }),
                           finished});
}

void PluginThreads::FollowEngineClock(bool follow) { followEngineClock = follow; }

void PluginThreads::PublishEngineTime(double unscaledTime) { engineTime = unscaledTime; }

bool PluginThreads::Sleep(std::stop_token stop, double seconds) {
  if (seconds > 0 && followEngineClock.load()) {
    const double until = engineTime.load() + seconds;
    while (!stop.stop_requested() && engineTime.load() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } else if (seconds > 0) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, std::chrono::duration<double>(seconds), [] { return false; });
  }
  return !stop.stop_requested();
}

void PluginThreads::JoinAll() {
  std::vector<Worker> workers;
  {
    std::lock_guard lock(Mutex());
    workers.swap(Workers());
  }
  for (Worker& w : workers) w.thread.request_stop();
  workers.clear();  // joins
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
