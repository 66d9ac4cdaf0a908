// Typed remote values with a default for every read. On a mobile platform they come from the
// remote-configuration SDK (ConfigService); elsewhere, or when that cannot be made, every read
// answers its default (InvalidService).
//
//   int lives = RemoteConfig::GetInt("lives", 3);
//   RemoteConfig::Update([] { ShowOffers(RemoteConfig::GetDictionary("offers", {})); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/delegate.h"
#include "platform/exceptions.h"
#include "platform/records.h"
#include "scenes/loadables/loadable.h"

namespace Kedo {

// A read of a key the service does not have; the message is the key.
class KeyNotFoundException : public engine::Exception {
 public:
  explicit KeyNotFoundException(const std::string& key) : engine::Exception(key) {}
};

// A number that does not fit the asked width.
class OverflowException : public engine::Exception {
 public:
  explicit OverflowException(const std::string& message) : engine::Exception(message) {}
};

class RemoteConfig {
 public:
  using Callback = engine::Delegate<void()>;

  // A source of remote values; also a loadable the scene loader can wait for.
  class IService : public ILoadable {
   public:
    // Adds a callback for the end of the update; false (nothing kept) when it has ended.
    virtual bool AddOnUpdated(Callback callback) = 0;
    // Each read throws when it fails (missing key, wrong form).
    virtual std::string GetString(const std::string& key) = 0;
    virtual int32_t GetInt(const std::string& key) = 0;
    virtual bool GetBool(const std::string& key) = 0;
    virtual engine::JsonData::Dictionary GetDictionary(const std::string& key) = 0;
  };

  // The service where there is none: done at once, every read fails.
  class InvalidService : public IService {
   public:
    std::string identifier() override { return "RemoteConfig update"; }
    bool isDone() override { return true; }
    float progress() override { return 1.0f; }
    std::string GetProgressBytesString() override { return {}; }
    engine::RoutinePtr GetEnumerator() override;
    void Dispose() override {}
    bool AddOnUpdated(Callback) override { return false; }
    std::string GetString(const std::string& key) override { throw KeyNotFoundException(key); }
    int32_t GetInt(const std::string& key) override { throw KeyNotFoundException(key); }
    bool GetBool(const std::string& key) override { throw KeyNotFoundException(key); }
    engine::JsonData::Dictionary GetDictionary(const std::string& key) override {
      throw KeyNotFoundException(key);
    }
  };

  using Factory = std::function<std::shared_ptr<IService>()>;
  // The module that has the concrete service registers how to make it.
  static void SetServiceFactory(Factory factory);

  static bool IsUpdated();
  // Runs `callback` now when the service is done, else once on the frame after it is.
  static void Update(Callback callback = nullptr);
  // The next scene change waits for the service.
  static void UpdateWhileSceneLoading();

  static std::string GetString(const std::string& key, const std::string& defaultValue,
                               bool throwOnNotFound = false);
  static int32_t GetInt(const std::string& key, int32_t defaultValue, bool throwOnNotFound = false);
  static bool GetBool(const std::string& key, bool defaultValue, bool throwOnNotFound = false);
  static engine::JsonData::Dictionary GetDictionary(const std::string& key,
                                                    engine::JsonData::Dictionary defaultValue,
                                                    bool throwOnNotFound = false);

  // The service of this run, made on first use.
  static std::shared_ptr<IService> service();
};

}  // namespace Kedo
