// The engine's remote settings: values loaded on a worker, swapped in and announced on the main
// thread.
#include <atomic>
#include <charconv>
#include <mutex>

#include "engine/core/main_thread_queue.h"
#include "engine/sdk/remote_config/remote_config_settings.h"
#include "engine/sdk/remote_config/remote_values.h"
#include "engine/sdk/remote_config/sdk_worker.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/startup.h"
#include "platform/static_state.h"

namespace engine {
namespace {

// Bumped by every reset, so that a load finishing late never lands in the next test's world.
std::atomic<int> generation{0};
std::mutex valuesMutex;
detail::RemoteValues values;  // guarded by valuesMutex

Event<>& UpdatedEvent() {
  static Event<> updated;
  return updated;
}

// Main thread only.
std::unique_ptr<detail::SdkWorker>& Worker() {
  static std::unique_ptr<detail::SdkWorker> worker;
  return worker;
}

NL_STATIC_RESET([] {
  // Deliveries already waiting for the main thread, or posted while the worker is being joined,
  // carry the old number and are dropped.
  ++generation;
  // Destroying the worker stops and joins it, which also cuts short a simulated delay or a running
  // transfer.
  Worker().reset();
  UpdatedEvent().Clear();
  std::lock_guard lock(valuesMutex);
  values.clear();
});

// Returns a copy of the text, because a delivery may replace the map as soon as the lock is
// released.
std::optional<std::string> Find(const std::string& key) {
  std::lock_guard lock(valuesMutex);
  const auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// The whole text must be a number that fits T, or the default is returned. For an int, "12" gives
// 12, while "12px", "1.5" and "3000000000" give the default.
template <class T>
T Number(const std::string& key, T defaultValue) {
  const auto text = Find(key);
  if (!text) return defaultValue;
  T value{};
  const char* end = text->data() + text->size();
  const auto parsed = std::from_chars(text->data(), end, value);
  return parsed.ec == std::errc() && parsed.ptr == end ? value : defaultValue;
}

// Main thread: the new values (or none after a failure) become current, then listeners hear.
void Deliver(std::optional<detail::RemoteValues> loaded, const std::string& error) {
  // After a failure the earlier values stay in place, and the listeners are still called.
  if (loaded) {
    std::lock_guard lock(valuesMutex);
    values = std::move(*loaded);
  } else {
    Debug::LogWarning("RemoteSettings: could not update: " + error);
  }
  // The lock is released by now, so a listener can call the getters, which take the same mutex.
  UpdatedEvent().Invoke();
}

void Load(detail::SdkWorker& worker, bool stopping, int startedIn) {
  // A load that is stopped here or during the delay posts nothing, so listeners are not called for
  // it.
  if (stopping) return;
  const RemoteConfigSettings settings = RemoteConfigClient::settings();
  std::string error;
  std::optional<detail::RemoteValues> loaded;
  if (!worker.Sleep(settings.delaySeconds)) return;
  if (settings.fail) {
    error = "the server did not answer";
  } else if (auto text =
                 detail::LoadRemoteText(detail::RemoteSettingsSource(settings), worker, error)) {
    loaded = detail::ParseRemoteValues(*text, error);
  }
  // The generation is compared when the delivery runs on the main thread, not when it is posted,
  // so a reset in between still discards it. The lambda is mutable so that the loaded map can be
  // moved out.
  detail::MainThreadQueue::Post([loaded = std::move(loaded), error, startedIn]() mutable {
    if (startedIn == generation.load()) Deliver(std::move(loaded), error);
  });
}

void StartRemoteSettings() {
  // Without a source a load could only end in a warning, so none is started.
  if (!detail::RemoteSettingsSource(RemoteConfigClient::settings()).empty())
    RemoteSettings::ForceUpdate();
}
NL_RUNTIME_INITIALIZE(StartupPhase::BeforeSceneLoad, StartRemoteSettings);

}  // namespace

int RemoteSettings::GetInt(const std::string& key, int defaultValue) {
  return Number(key, defaultValue);
}

std::int64_t RemoteSettings::GetLong(const std::string& key, std::int64_t defaultValue) {
  return Number(key, defaultValue);
}

float RemoteSettings::GetFloat(const std::string& key, float defaultValue) {
  return Number(key, defaultValue);
}

bool RemoteSettings::GetBool(const std::string& key, bool defaultValue) {
  const auto text = Find(key);
  if (!text) return defaultValue;
  // The match is exact and case-sensitive: "TRUE" or "yes" gives the default here, although
  // ConfigValue reads both as true.
  if (*text == "true" || *text == "1") return true;
  if (*text == "false" || *text == "0") return false;
  return defaultValue;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& defaultValue) {
  return Find(key).value_or(defaultValue);
}

bool RemoteSettings::HasKey(const std::string& key) { return Find(key).has_value(); }

std::vector<std::string> RemoteSettings::GetKeys() {
  std::lock_guard lock(valuesMutex);
  std::vector<std::string> keys;
  for (const auto& entry : values) keys.push_back(entry.first);
  return keys;
}

int RemoteSettings::GetCount() {
  std::lock_guard lock(valuesMutex);
  return static_cast<int>(values.size());
}

void RemoteSettings::ForceUpdate() {
  auto& worker = Worker();
  // Created on first use, and again on the first update after a reset has destroyed it.
  if (!worker) worker = std::make_unique<detail::SdkWorker>();
  // A plain pointer is enough for the job, since the worker joins its thread before it is
  // destroyed.
  detail::SdkWorker* running = worker.get();
  // Read here and not inside the job, so that a reset while the job is still queued counts as
  // well.
  const int startedIn = generation.load();
  worker->Post([running, startedIn](bool stopping) { Load(*running, stopping, startedIn); });
}

Event<>& RemoteSettings::Updated() { return UpdatedEvent(); }

}  // namespace engine
