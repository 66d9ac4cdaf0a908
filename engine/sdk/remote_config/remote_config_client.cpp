// The remote-configuration SDK stand-in: fetched values wait for activation, survive the run in
// a cache file, and every task completes on the client's own worker thread.
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/sdk/remote_config/remote_values.h"
#include "engine/sdk/remote_config/sdk_worker.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/static_state.h"

namespace engine {

// Does the work behind the public client. A fetch fills fetched_, activation moves that set into
// active_, and reads see active_ alone, so new values stay out of sight until Activate runs.
class RemoteConfigClient::Impl {
 public:
  explicit Impl(std::string cacheFile) : cacheFile_(std::move(cacheFile)) { LoadEarlierFetch(); }

  Task<bool> Run(std::function<bool()> work) {
    Task<bool> task;
    // The job holds a copy of the task that the caller gets back, and completes it from the worker
    // thread.
    worker_.Post([task, work = std::move(work)](bool stopping) {
      if (stopping) {
        task.SetException(
            std::make_exception_ptr(InvalidOperationException("The remote config client stopped")));
        return;
      }
      // Whatever the work throws becomes the failure of the task, which is how Fetch reports its
      // errors.
      try {
        task.SetResult(work());
      } catch (...) {
        task.SetException(std::current_exception());
      }
    });
    return task;
  }

  bool Fetch() {
    // One copy serves the whole fetch, so settings changed during the delay take effect from the
    // next fetch on.
    const RemoteConfigSettings settings = RemoteConfigClient::settings();
    if (!worker_.Sleep(settings.delaySeconds))
      throw InvalidOperationException("The remote config client stopped");
    if (settings.fail) throw Exception("Remote config fetch failed: the server did not answer");
    std::string error;
    // Loading and parsing write to the same error text, so the single throw below reports
    // whichever of them failed.
    auto text = detail::LoadRemoteText(settings.source, worker_, error);
    auto values = text ? detail::ParseRemoteValues(*text, error) : std::nullopt;
    if (!values) throw Exception("Remote config fetch failed: " + error);
    {
      // The lock covers just the swap; held during the download it would block Get and Keys on
      // other threads.
      std::lock_guard lock(mutex_);
      fetched_ = std::move(values);
    }
    // The original text is cached, and only after it parsed, so the next run can read it back with
    // the same parser.
    SaveFetch(*text);
    return true;
  }

  bool Activate() {
    std::lock_guard lock(mutex_);
    // A second activation after a single fetch finds nothing waiting and returns false.
    if (!fetched_) return false;
    // The new set replaces the old one whole: a key that the latest fetch lacks is gone
    // afterwards, not kept from before.
    active_ = std::move(*fetched_);
    // Moving the map out leaves the optional engaged; without the reset the next call would
    // activate a moved-from map.
    fetched_.reset();
    return true;
  }

  ConfigValue Get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = active_.find(key);
    if (found == active_.end()) return {};
    return ConfigValue(found->second, ConfigValue::Source::Remote);
  }

  std::vector<std::string> Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& entry : active_) keys.push_back(entry.first);
    return keys;
  }

  void Stop() { worker_.Stop(); }

 private:
  // Values fetched in an earlier run wait for this run's first activation.
  void LoadEarlierFetch() {
    std::ifstream in(cacheFile_, std::ios::binary);
    // No cache file is the normal state before the first successful fetch, so it passes without a
    // warning.
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (auto values = detail::ParseRemoteValues(text, error)) {
      // Runs from the constructor, before a job can be posted, so fetched_ needs no lock here.
      fetched_ = std::move(values);
    } else {
      Debug::LogWarning(
          "Remote config: the values cached by an earlier run are unreadable and were skipped");
    }
  }

  // Written whole or not at all, so a crash never leaves half a file.
  void SaveFetch(const std::string& text) const {
    try {
      Files::WriteAtomically(cacheFile_, text);
    } catch (const std::filesystem::filesystem_error& failed) {
      // A failed cache write does not fail the fetch: the values are already in fetched_ and can
      // be activated in this run.
      Debug::LogWarning(std::string("Remote config: cannot cache the fetched values: ") +
                        failed.what());
    }
  }

  const std::string cacheFile_;
  mutable std::mutex mutex_;
  detail::RemoteValues active_;                  // guarded by mutex_
  std::optional<detail::RemoteValues> fetched_;  // guarded by mutex_
  // Declared last, so it is destroyed first and its thread is joined while the mutex and the
  // values still exist.
  detail::SdkWorker worker_;
};

namespace {

std::mutex instanceMutex;
std::unique_ptr<RemoteConfigClient> instance;  // guarded by instanceMutex

// The worker is joined before the instance goes, and without the lock: a continuation running
// on the worker may still ask for the default instance meanwhile.
NL_STATIC_RESET([] {
  RemoteConfigClient* running = nullptr;
  {
    std::lock_guard lock(instanceMutex);
    running = instance.get();
  }
  if (running) running->impl()->Stop();
  std::lock_guard lock(instanceMutex);
  instance.reset();
});

}  // namespace

RemoteConfigClient::RemoteConfigClient()
    : impl_(std::make_unique<Impl>(Application::persistentDataPath() +
                                   "/remote_config_fetched.json")) {}

// Queued jobs hold a plain pointer to the Impl, so the worker has to finish before impl_ is
// released.
RemoteConfigClient::~RemoteConfigClient() { impl_->Stop(); }

RemoteConfigClient& RemoteConfigClient::DefaultInstance() {
  std::lock_guard lock(instanceMutex);
  if (!instance) instance.reset(new RemoteConfigClient());
  return *instance;
}

Task<bool> RemoteConfigClient::ActivateAsync() {
  return impl_->Run([impl = impl_.get()] { return impl->Activate(); });
}

Task<bool> RemoteConfigClient::FetchAsync() {
  return impl_->Run([impl = impl_.get()] { return impl->Fetch(); });
}

Task<bool> RemoteConfigClient::FetchAndActivateAsync() {
  // Both steps are one job, so no other queued job runs between them. Fetch returns true or
  // throws, so after a failure Activate is skipped and the active values stay.
  return impl_->Run([impl = impl_.get()] { return impl->Fetch() && impl->Activate(); });
}

ConfigValue RemoteConfigClient::GetValue(const std::string& key) const { return impl_->Get(key); }

std::vector<std::string> RemoteConfigClient::GetKeys() const { return impl_->Keys(); }

}  // namespace engine
