#include "services/remote_config/config_service.h"

#include <limits>

#include "foundation/scheduling/next_frame_call.h"

namespace Kedo {

namespace {
// The services module makes the concrete service for RemoteConfig.
[[maybe_unused]] const bool kRegistered = [] {
  RemoteConfig::SetServiceFactory([] { return std::make_shared<ConfigService>(); });
  return true;
}();

engine::Coroutine WaitUntilDone(std::shared_ptr<engine::CustomWait> wait) {
  co_yield engine::Wait::Until(std::move(wait));
}
}  // namespace

void ConfigService::Shared::Finish() {
  std::vector<RemoteConfig::Callback> pending;
  {
    std::lock_guard lock(mutex);
    isDone.store(true);
    pending.swap(onUpdated);
  }
  for (auto& callback : pending) NextFrameCall::Add(std::move(callback));
}

ConfigService::ConfigService() : remote(engine::RemoteConfigClient::DefaultInstance()) {
  // Continuations run on the SDK's worker: they only mark the end and queue the callbacks.
  engine::RemoteConfigClient* client = &remote;
  remote.ActivateAsync().ContinueWith([client, shared = shared_](const engine::Task<bool>&) {
    client->FetchAndActivateAsync().ContinueWith(
        [shared](const engine::Task<bool>&) { shared->Finish(); });
  });
}

engine::RoutinePtr ConfigService::GetEnumerator() {
  // A wait of its own that reads the shared state, so the routine never outlives what it reads.
  struct Waiting : engine::CustomWait {
    explicit Waiting(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
    bool KeepWaiting() override { return !shared->isDone.load(); }
    std::shared_ptr<Shared> shared;
  };
  return WaitUntilDone(std::make_shared<Waiting>(shared_));
}

bool ConfigService::AddOnUpdated(RemoteConfig::Callback callback) {
  std::lock_guard lock(shared_->mutex);
  if (shared_->isDone.load()) return false;
  if (callback) shared_->onUpdated.push_back(std::move(callback));
  return true;
}

engine::ConfigValue ConfigService::Value(const std::string& key) const {
  engine::ConfigValue value = remote.GetValue(key);
  // The SDK answers a key it lacks with empty text of source Static: that read failed.
  if (value.source() == engine::ConfigValue::Source::Static) throw KeyNotFoundException(key);
  return value;
}

std::string ConfigService::GetString(const std::string& key) { return Value(key).StringValue(); }

int32_t ConfigService::GetInt(const std::string& key) {
  const std::int64_t wide = Value(key).LongValue();
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
    throw OverflowException("Value was either too large or too small for an Int32: " + key);
  }
  return static_cast<int32_t>(wide);
}

bool ConfigService::GetBool(const std::string& key) { return Value(key).BooleanValue(); }

engine::JsonData::Dictionary ConfigService::GetDictionary(const std::string& key) {
  auto dictionary = engine::Json::DeserializeObject(Value(key).StringValue());
  if (!dictionary) throw engine::FormatException("Remote value " + key + " is not a JSON object");
  return std::move(*dictionary);
}

}  // namespace Kedo
