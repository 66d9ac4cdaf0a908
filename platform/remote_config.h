// Remote values: a stand-in for a remote-configuration SDK (fetch, activate, typed values by
// key) and the engine's own remote settings (integers and booleans by key, an "updated" event).
//
// Both read a JSON object of key -> value from a local file or an https address (a setting),
// on a worker thread of their own, after a simulated network delay. While the device is
// offline (Application::internetReachability() is NotReachable) every load fails.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/exceptions.h"
#include "platform/task.h"

namespace engine {

// How the simulated services find their values; the executable's service configuration and
// tests set it.
struct RemoteConfigSettings {
  // A JSON file path or an https address for the SDK's values; empty: no server, every fetch
  // fails.
  std::string source;
  double delaySeconds = 0.5;  // simulated network time of each fetch (real seconds)
  bool fail = false;          // every fetch fails, as with a server that is down
  // The engine's remote settings; empty: the same as `source`.
  std::string settingsSource;
};

// A value that is not of the asked form ("yes please" read as a boolean).
class FormatException : public Exception {
 public:
  explicit FormatException(const std::string& message) : Exception(message) {}
};

// One remote value as the SDK gives it: text underneath, read in the form asked for.
class ConfigValue {
 public:
  enum class Source { Static, Default, Remote };  // Static: the key has no value at all

  ConfigValue() = default;
  ConfigValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}

  Source source() const { return source_; }
  // Numbers and booleans as their JSON text, objects and lists as compact JSON.
  const std::string& StringValue() const { return text_; }
  // "true", "1", "yes", "on" (any case) and their opposites, "" for false; FormatException else.
  bool BooleanValue() const;
  // A whole decimal number in 64 bits; FormatException else.
  std::int64_t LongValue() const;
  // A decimal number; FormatException else.
  double DoubleValue() const;
  // The same reads without an exception (which costs a stack trace): nothing when the text is
  // not of that form.
  std::optional<bool> TryBooleanValue() const;
  std::optional<std::int64_t> TryLongValue() const;
  std::optional<double> TryDoubleValue() const;

 private:
  std::string text_;
  Source source_ = Source::Static;
};

class RemoteConfigClient {
 public:
  // The one instance of the run, made on first use (any thread).
  static RemoteConfigClient& DefaultInstance();

  // Makes the values of the last fetch current, also a fetch of an earlier run; the result is
  // whether anything was activated.
  Task<bool> ActivateAsync();
  // Loads the values from the source; they become current on activation.
  Task<bool> FetchAsync();
  // Both in turn; the result is whether fetched values were activated.
  Task<bool> FetchAndActivateAsync();

  // The current value of `key` (source Static and empty text when there is none). Any thread.
  ConfigValue GetValue(const std::string& key) const;
  std::vector<std::string> GetKeys() const;

  static RemoteConfigSettings settings();
  static void SetSettings(RemoteConfigSettings settings);

  ~RemoteConfigClient();
  class Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  RemoteConfigClient();
  std::unique_ptr<Impl> impl_;
};

// The engine's remote settings: loaded when the game starts (when a source is set) and on
// ForceUpdate; `Updated` is raised on the main thread after every load, successful or not.
class RemoteSettings {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static bool HasKey(const std::string& key);
  static std::vector<std::string> GetKeys();
  static int GetCount();
  // Loads the values again from the settings' source.
  static void ForceUpdate();
  // Raised on the main thread after each load.
  static Event<>& Updated();
};

}  // namespace engine
