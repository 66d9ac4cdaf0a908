// The remote values of the remote-configuration SDK: on creation it activates the values of an
// earlier run, then fetches and activates new ones; after both (successful or not) it is done,
// and the callbacks waiting for that run on the next frame, on the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/remote_config.h"
#include "platform/routines.h"
#include "services/remote_config/remote_config.h"

namespace Kedo {

class ConfigService : public RemoteConfig::IService, public engine::CustomWait {
 public:
  ConfigService();

  std::string identifier() override { return "Remote Config update"; }
  bool isDone() override { return shared_->isDone.load(); }
  float progress() override { return isDone() ? 1.0f : 0.0f; }
  std::string GetProgressBytesString() override { return {}; }
  engine::RoutinePtr GetEnumerator() override;
  void Dispose() override {}
  // Holds while not done.
  bool KeepWaiting() override { return !isDone(); }

  bool AddOnUpdated(RemoteConfig::Callback callback) override;
  std::string GetString(const std::string& key) override;
  int32_t GetInt(const std::string& key) override;
  bool GetBool(const std::string& key) override;
  engine::JsonData::Dictionary GetDictionary(const std::string& key) override;

 private:
  // What the SDK's continuations touch (on its worker): kept alive by them.
  struct Shared {
    std::atomic<bool> isDone{false};
    std::mutex mutex;
    std::vector<RemoteConfig::Callback> onUpdated;
    void Finish();
  };

  engine::ConfigValue Value(const std::string& key) const;

  engine::RemoteConfigClient& remote;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace Kedo
