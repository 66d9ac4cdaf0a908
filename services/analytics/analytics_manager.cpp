/*
 * Accepts events by name or number, validates them and hands them to the registered sinks. Every
 * Log overload ends in the one that takes AnalyticsFields, and LogEvent gets there after parsing
 * its message text. Changes of the active scene are reported to the screen viewers and then logged
 * as LogScreen events. The first registration, removal or Log subscribes to those scene changes.
 * The lists live in one state behind a mutex, and handlers are called on copies, outside the lock.
 */
#include "services/analytics/analytics_manager.h"

#include <charconv>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/shared/analytics_interop.h"
#include "platform/application.h"
#include "platform/editor.h"
#include "platform/objects/enum_names.h"
#include "platform/static_state.h"
#include "scenes/loader/scene_services.h"

namespace Kedo {

namespace {

struct State {
  std::mutex mutex;  // sinks may be added from any thread; events are sent outside the lock
  std::vector<AnalyticsManager::EventHandler> sinks;
  std::vector<AnalyticsManager::ScreenViewHandler> screenViewers;
  bool started = false;
};

// Built on the first call, so code that registers during static initialisation finds it ready
// whatever the order of the files.
State& state() {
  static State instance;
  return instance;
}

void OnActiveSceneChanged(engine::Scene, engine::Scene scene);

// Returns to the state before first use. Clearing `started` lets the next EnsureStarted subscribe
// again; unsubscribing first prevents a second subscription, which would log each screen twice.
NL_STATIC_RESET([] {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.started) engine::SceneManager::activeSceneChanged().Remove(&OnActiveSceneChanged);
  s.sinks.clear();
  s.screenViewers.clear();
  s.started = false;
});

// Scene changes (and the simulated transition) log their screens through this front.
[[maybe_unused]] const bool kConnected = [] {
  SceneServices::hooks().logEvent = [](std::string_view event_name, std::string_view value) {
    AnalyticsManager::Log(event_name, value);
  };
  return true;
}();

// Copies the list under the lock. The mutex is not recursive, so a handler that adds or removes
// handlers would deadlock if called with it held. A handler removed during a round may still be
// called in that round.
template <class T>
std::vector<T> Snapshot(const std::vector<T>& list) {
  std::lock_guard lock(state().mutex);
  return list;
}

void OnActiveSceneChanged(engine::Scene, engine::Scene scene) {
  std::string name = scene.name();
  if (name == "None") return;
  // A positive game mode becomes a suffix: scene "Menu" in mode 2 is reported as "Menu_2", in mode
  // 0 as "Menu".
  if (AnalyticsManager::game_mode() > 0) {
    name += "_" + std::to_string(AnalyticsManager::game_mode());
  }
  for (const auto& viewer : Snapshot(state().screenViewers)) {
    // Caught per viewer, so one that throws stops neither the others nor the LogScreen event
    // below.
    try {
      viewer(name, scene);
    } catch (const std::exception& e) {
      KedoDebugExtensions::Exception(KedoDebug::Analytics, "OnScreenViewLog", e);
    }
  }
  if (!name.empty()) {
    AnalyticsManager::Log(AnalyticsEvents::LogScreen, AnalyticsManager::default_field_name, name);
  }
}

// A name fails only when it contains a space, a colon or a dot.
bool ValidName(std::string_view name) {
  return name.find_first_of(" :.") == std::string_view::npos;
}

bool CheckNameInEditor(std::string_view name) {
  if (ValidName(name)) return true;
  KedoDebugExtensions::Error(
      KedoDebug::Analytics,
      "Invalid parameter name: Param names may only contain alphanumeric characters and "
      "underscores '_', and must start with an alphabetic character.\nName: " +
          std::string(name));
  return false;
}

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Guesses the type from the characters. "12.5" and ".5" become floats and "42" an int32_t; "-5"
// and "1.2.3" stay text because a sign or a second dot is not a digit.
AnalyticsValue ReadValue(std::string_view text) {
  const auto dot = text.find('.');
  const bool oneDot = dot != std::string_view::npos && text.find('.', dot + 1) == text.npos;
  if (oneDot && AllDigits(text.substr(0, dot)) && AllDigits(text.substr(dot + 1)) &&
      text.size() > 1) {
    float number = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number counts only if the whole text was consumed and fits; one too large for a float
    // stays text.
    if (result.ec == std::errc() && result.ptr == text.data() + text.size()) return number;
    return std::string(text);
  }
  if (!text.empty() && AllDigits(text)) {
    int32_t number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // "3000000000" is all digits but overflows int32_t, so it falls through and is kept as text.
    if (result.ec == std::errc() && result.ptr == text.data() + text.size()) return number;
  }
  return std::string(text);
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == text.npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

// Empty parts are skipped: "a,,b" split at ',' gives "a" and "b". The parts are views into `text`,
// which must outlive them.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further separator find returns npos; the cap makes the last part end at the text's
    // end, and start then moves past it and ends the loop.
    const auto end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

void LogParsed(std::string_view event_name, std::string_view message) {
  if (message.empty()) {
    AnalyticsManager::Log(event_name, AnalyticsFields{});
    return;
  }
  const auto fields = AnalyticsManager::ConvertStringToFieldss(message);
  if (!fields) {
    // Analytics never stops the game: a message that does not convert is reported, not sent.
    KedoDebugExtensions::Error(KedoDebug::Analytics, "LogEvent " + std::string(event_name) +
                                                         ": a field name occurs twice in \"" +
                                                         std::string(message) +
                                                         "\"; the event is not sent");
    return;
  }
  AnalyticsManager::Log(event_name, *fields);
}

}  // namespace

int AnalyticsManager::game_mode() { return AnalyticsInterop::game_mode(); }
void AnalyticsManager::SetGameMode(int mode) { AnalyticsInterop::SetGameMode(mode); }

// Subscribes once, however often it is called. It takes the mutex itself, so callers must not hold
// it; they lock again afterwards for their own change.
void AnalyticsManager::EnsureStarted() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.started) return;
  s.started = true;
  engine::SceneManager::activeSceneChanged().Add(&OnActiveSceneChanged);
}

void AnalyticsManager::AddOnLogEvent(EventHandler handler) {
  EnsureStarted();
  if (!handler) return;
  // Duplicates are not filtered: a handler added twice receives each event twice.
  std::lock_guard lock(state().mutex);
  state().sinks.push_back(std::move(handler));
}

void AnalyticsManager::RemoveOnLogEvent(const EventHandler& handler) {
  EnsureStarted();
  std::lock_guard lock(state().mutex);
  auto& sinks = state().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    // Drops the first equal handler only, so each Add needs its own Remove; an unknown handler
    // changes nothing.
    if (*it == handler) {
      sinks.erase(it);
      return;
    }
  }
}

void AnalyticsManager::AddOnScreenViewLog(ScreenViewHandler handler) {
  EnsureStarted();
  if (!handler) return;
  std::lock_guard lock(state().mutex);
  state().screenViewers.push_back(std::move(handler));
}

void AnalyticsManager::RemoveOnScreenViewLog(const ScreenViewHandler& handler) {
  EnsureStarted();
  std::lock_guard lock(state().mutex);
  auto& viewers = state().screenViewers;
  for (auto it = viewers.begin(); it != viewers.end(); ++it) {
    if (*it == handler) {
      viewers.erase(it);
      return;
    }
  }
}

void AnalyticsManager::Log(std::string_view event_name, const AnalyticsFields& fields) {
  EnsureStarted();
  // The length is counted in bytes and the limit itself is still allowed.
  if (event_name.empty() || event_name.size() > static_cast<std::size_t>(event_name_limit)) {
    KedoDebugExtensions::Error(KedoDebug::Analytics,
                               "Invalid parameter name: Param names can be 1.." +
                                   std::to_string(event_name_limit) + " characters long!");
    return;
  }
  if (engine::Application::isEditor()) {
    // Printed before the name checks, so an event they reject still shows up in the debug log.
    if (engine::EditorPrefs::GetBool(debug_mode_editor_prefs)) {
      KedoDebugExtensions::Log(KedoDebug::Analytics,
                               std::string(event_name) + " " + ConvertFieldsToString(fields));
    }
    if (!CheckNameInEditor(event_name)) return;
    for (const auto& [name, value] : fields) {
      if (!CheckNameInEditor(name)) return;
    }
  }
  // On other platforms the event ends here, after the checks, and no sink is called.
  if (!engine::Application::isMobilePlatform()) return;
  for (const auto& sink : Snapshot(state().sinks)) {
    // An exception from one sink is reported and the remaining sinks still get the event.
    try {
      sink(event_name, fields);
    } catch (const std::exception& e) {
      KedoDebugExtensions::Exception(KedoDebug::Analytics, "Log Event", e);
    }
  }
}

void AnalyticsManager::Log(std::string_view event_name, std::string_view value) {
  AnalyticsFields fields;
  // An empty value sends the event without fields, unlike the overload with a field name, which
  // keeps the field even when its value is empty.
  if (!value.empty()) fields.Add(default_field_name, std::string(value));
  Log(event_name, fields);
}

void AnalyticsManager::Log(AnalyticsEvents event, std::string_view value) {
  Log(engine::EnumName(event), value);
}

void AnalyticsManager::Log(std::string_view event_name, std::string_view field_name,
                           AnalyticsValue value) {
  AnalyticsFields fields;
  fields.Add(std::string(field_name), std::move(value));
  Log(event_name, fields);
}

void AnalyticsManager::Log(AnalyticsEvents event, std::string_view field_name,
                           AnalyticsValue value) {
  Log(engine::EnumName(event), field_name, std::move(value));
}

void AnalyticsManager::LogEvent(std::string_view _event, std::string_view _message) {
  LogParsed(_event, _message);
}

void AnalyticsManager::LogEvent(AnalyticsEvents _event, std::string_view _message) {
  LogParsed(engine::EnumName(_event), _message);
}

std::string AnalyticsManager::ConvertFieldsToString(const AnalyticsFields& fields) {
  std::string text;
  for (const auto& [name, value] : fields) {
    if (!text.empty()) text += field_separator;
    text += name;
    text += value_separator;
    text += AnalyticsValueText(value);
  }
  return text;
}

// Splits into fields, then each field into name and value. Fields without any content are skipped,
// and a repeated name makes the whole conversion fail.
std::optional<AnalyticsFields> AnalyticsManager::ConvertStringToFieldss(std::string_view message) {
  AnalyticsFields fields;
  for (const std::string_view part : SplitNonEmpty(message, field_separator)) {
    const auto pieces = SplitNonEmpty(part, value_separator);
    if (pieces.empty()) continue;
    // A lone piece is stored as text under the default name, even if it is a number, so two lone
    // pieces in one message clash. With a name, the value is trimmed and typed by ReadValue, while
    // the name keeps its spaces.
    const bool added = pieces.size() == 1
                           ? fields.Add(default_field_name, std::string(pieces[0]))
                           : fields.Add(std::string(pieces[0]), ReadValue(Trim(pieces[1])));
    if (!added) return std::nullopt;
  }
  return fields;
}

void AnalyticsManager::LogStartApplication() { Log(AnalyticsEvents::StartApplication, ""); }

}  // namespace Kedo
