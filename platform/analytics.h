// Analytics: the analytics SDK the game reports to, and the engine's own analytics service.
//
// Both write what they were sent as JSON lines (one event per line) under
// <persistent data>/analytics/, so a person can read exactly what left the game:
//   sdk-events.jsonl
//   {"time":"2024-05-01T12:00:00.016Z","frame":1,"event":"LogScreen","params":{...}}
//   engine-events.jsonl
//   {"time":...,"frame":...,"event":"StartApplication","values":{...},"user":"..."}
// Any thread may log.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One parameter of an SDK event: a name with a text, 64-bit integer or double value.
struct AnalyticsParameter {
  AnalyticsParameter(std::string name, std::string value)
      : name(std::move(name)), value(std::move(value)) {}
  AnalyticsParameter(std::string name, const char* value)
      : name(std::move(name)), value(std::string(value)) {}
  AnalyticsParameter(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}
  AnalyticsParameter(std::string name, double value) : name(std::move(name)), value(value) {}

  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

class AnalyticsSdk {
 public:
  // The SDK's standard screen-view event and its two parameters.
  static constexpr const char* EventScreenView = "screen_view";
  static constexpr const char* ParameterScreenClass = "screen_class";
  static constexpr const char* ParameterScreenName = "screen_name";

  // Logs an event by name, without or with parameters (in the order given).
  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);
  // The screen-view event for `screenName` of `screenClass`.
  static void SetCurrentScreen(std::string_view screenName, std::string_view screenClass);

  // Collection switch (on at start): while off, events are dropped.
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool analyticsCollectionEnabled();
  // The file the SDK writes.
  static std::string logPath();
};

enum class AnalyticsResult { Ok, AnalyticsDisabled, InvalidData };

// A value of the engine's custom events: text, a 32-bit integer or a float.
using AnalyticsValue = std::variant<std::string, std::int32_t, float>;
using AnalyticsValues = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
 public:
  // A custom event by name, without or with values (in the order given). An empty name is
  // InvalidData; while `enabled` is off, AnalyticsDisabled.
  static AnalyticsResult CustomEvent(std::string_view name);
  static AnalyticsResult CustomEvent(std::string_view name, const AnalyticsValues& values);

  // The service as a whole (on at start).
  static void SetEnabled(bool enabled);
  static bool enabled();
  // Limits user tracking (off at start): events no longer carry the installation's id.
  static void SetLimitUserTracking(bool limit);
  static bool limitUserTracking();
  // Device statistics (on at start): the first event of a run is preceded by a line describing
  // the device (system, processors, memory, language).
  static void SetDeviceStatsEnabled(bool enabled);
  static bool deviceStatsEnabled();
  // The file the service writes.
  static std::string logPath();
};

}  // namespace engine
