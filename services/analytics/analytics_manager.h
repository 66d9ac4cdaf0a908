// The one front for analytics events: checks names, converts between the compact text form
// ("level:3;score:2.5") and field sets, logs a screen view on every change of the active scene
// and hands each event to the subscribed sinks (on a mobile platform only).
//
//   AnalyticsManager::Log(AnalyticsEvents::LevelComplete, "level", 3);
//   AnalyticsManager::AddOnLogEvent(&MySink::Log);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/delegate.h"
#include "platform/scene.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/analytics_fields.h"

namespace Kedo {

class AnalyticsManager {
 public:
  static constexpr char field_separator = ';';
  static constexpr char value_separator = ':';
  static constexpr int event_name_limit = 40;
  static constexpr const char* default_field_name = "message";
  static constexpr const char* debug_mode_editor_prefs = "analyticsdebugmodeeditro";

  using EventHandler = engine::Delegate<void(std::string_view event_name, const AnalyticsFields&)>;
  // May rename the screen (an empty name suppresses the event).
  using ScreenViewHandler = engine::Delegate<void(std::string& message, engine::Scene scene)>;

  // When > 0, appended to screen names as "_" + value.
  static int game_mode();
  static void SetGameMode(int mode);

  static void AddOnLogEvent(EventHandler handler);
  static void RemoveOnLogEvent(const EventHandler& handler);
  static void AddOnScreenViewLog(ScreenViewHandler handler);
  static void RemoveOnScreenViewLog(const ScreenViewHandler& handler);

  static void Log(std::string_view event_name, const AnalyticsFields& fields);
  // No fields for an empty value, else the one field "message" = value.
  static void Log(std::string_view event_name, std::string_view value);
  static void Log(AnalyticsEvents event, std::string_view value);
  static void Log(std::string_view event_name, std::string_view field_name, AnalyticsValue value);
  static void Log(AnalyticsEvents event, std::string_view field_name, AnalyticsValue value);

  // Fields from the text form. Recomended use Log() instead.
  [[deprecated("Recomended use Log() instead.")]] static void LogEvent(std::string_view _event,
                                                                       std::string_view _message);
  [[deprecated("Recomended use Log() instead.")]] static void LogEvent(AnalyticsEvents _event,
                                                                       std::string_view _message);

  // name:value pairs joined by ';' in the fields' order; empty for no fields.
  static std::string ConvertFieldsToString(const AnalyticsFields& fields);
  // The text form read back; nothing when a field name occurs twice.
  static std::optional<AnalyticsFields> ConvertStringToFieldss(std::string_view message);

  static void LogStartApplication();

  // Subscribes to scene changes; every other operation does this too.
  static void EnsureStarted();
};

}  // namespace Kedo
