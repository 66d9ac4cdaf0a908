/*
 * Receives each event that AnalyticsManager hands out, turns its fields into typed SDK parameters
 * and sends it on. Subscribe registers the handler and draws the screen-view switch, and each
 * update of the remote settings draws it again. Log reads that switch for LogScreen events with
 * fields, which leave as the SDK's own screen-view event; other events keep their name.
 */
#include "services/analytics/analytics_service_log.h"

#include <atomic>
#include <exception>
#include <string>
#include <vector>

#include "foundation/diagnostics/kedo_debug.h"
#include "platform/analytics.h"
#include "platform/math/random.h"
#include "platform/remote_config.h"
#include "platform/startup.h"
#include "platform/static_state.h"
#include "services/analytics/analytics_manager.h"

namespace Kedo {

namespace {
// Written by ComputeSampling and read by Log. It starts true, so screen views logged before the
// first draw are sent.
std::atomic<bool> g_collectScreenView{true};
NL_STATIC_RESET([] { g_collectScreenView = true; });

void OnRemoteSettingsUpdated() { AnalyticsServiceLog::ComputeSampling(); }

// The result is a view into text, so text must outlive it. Text of nothing but white space gives
// an empty view.
std::string_view TrimmedText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return std::string_view(text).substr(first, last - first + 1);
}

// Cut to `limit` characters, never inside a UTF-8 sequence.
std::string CutCharacters(std::string_view text, std::size_t limit) {
  // Counts the bytes that start a character and skips continuation bytes (10xxxxxx). With limit 2,
  // "aéb" is cut at its fourth byte, where the third character starts, leaving the three bytes of
  // "aé".
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) {
      if (characters == limit) return std::string(text.substr(0, i));
      ++characters;
    }
  }
  return std::string(text);
}

engine::AnalyticsParameter Parameter(const std::string& name, const AnalyticsValue& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) {
    return {name, static_cast<std::int64_t>(*number)};
  }
  if (const auto* wide = std::get_if<int64_t>(&value)) {
    // Narrowed to 32 bits as the SDK's integer parameters of this game always were.
    return {name, static_cast<std::int64_t>(static_cast<int32_t>(*wide))};
  }
  if (const auto* real = std::get_if<float>(&value)) return {name, static_cast<double>(*real)};
  if (const auto* real = std::get_if<double>(&value)) return {name, *real};
  // A field without a value is still sent, as the integer 0.
  if (std::holds_alternative<std::monostate>(value)) return {name, std::int64_t{0}};
  const std::string text = AnalyticsValueText(value);
  return {name, CutCharacters(TrimmedText(text), AnalyticsServiceLog::value_limit)};
}
}  // namespace

bool AnalyticsServiceLog::collectScreenView() { return g_collectScreenView; }

void AnalyticsServiceLog::Subscribe() {
  KedoDebugExtensions::Log(KedoDebug::Analytics, "AnalyticsServiceLog initialized");
  // Removing first keeps a repeated Subscribe from registering the handler twice, which would send
  // every event twice.
  AnalyticsManager::RemoveOnLogEvent(&AnalyticsServiceLog::Log);
  AnalyticsManager::AddOnLogEvent(&AnalyticsServiceLog::Log);
  ComputeSampling();
  engine::RemoteSettings::Updated().Remove(&OnRemoteSettingsUpdated);
  engine::RemoteSettings::Updated().Add(&OnRemoteSettingsUpdated);
}

void AnalyticsServiceLog::ComputeSampling() {
  // With the default of 10 the draw is from 1 to 10 and only a 1 turns screen views on. An n of 1
  // or less, zero and negatives included, turns them on without a draw.
  const int n = engine::RemoteSettings::GetInt(reduce_factor_key, screenViewReduceFactor);
  // Range's upper end is exclusive: [1, n + 1) is [1, n].
  g_collectScreenView = n <= 1 || engine::Random::Range(1, n + 1) == 1;
}

void AnalyticsServiceLog::Log(std::string_view event_name, const AnalyticsFields& fields) {
  try {
    const std::string name(
        event_name.substr(0, static_cast<std::size_t>(AnalyticsManager::event_name_limit)));
    // An event without fields leaves here, ahead of the LogScreen test, so sampling doesn't affect
    // it.
    if (fields.empty()) {
      engine::AnalyticsSdk::LogEvent(name);
      return;
    }
    std::vector<engine::AnalyticsParameter> parameters;
    if (name != "LogScreen") {
      for (const auto& [field, value] : fields) parameters.push_back(Parameter(field, value));
      engine::AnalyticsSdk::LogEvent(name, parameters);
      return;
    }
    if (!g_collectScreenView) return;
    const AnalyticsValue* screen = fields.Find(AnalyticsManager::default_field_name);
    parameters.emplace_back(engine::AnalyticsSdk::ParameterScreenClass, screen_class);
    parameters.emplace_back(engine::AnalyticsSdk::ParameterScreenName,
                            screen ? AnalyticsValueText(*screen) : std::string());
    for (const auto& [field, value] : fields) {
      // This field has already gone out as the screen name, so it isn't sent a second time.
      if (field != AnalyticsManager::default_field_name) {
        parameters.push_back(Parameter(field, value));
      }
    }
    engine::AnalyticsSdk::LogEvent(engine::AnalyticsSdk::EventScreenView, parameters);
  } catch (const std::exception& e) {
    // A standard exception ends here: the event is dropped and the caller carries on.
    KedoDebugExtensions::Exception(KedoDebug::Analytics, "AnalyticsServiceLog", e);
  }
}

NL_RUNTIME_INITIALIZE(engine::StartupPhase::AfterSceneLoad, AnalyticsServiceLog::Subscribe);

}  // namespace Kedo
