/*
 * Registers itself with AnalyticsManager at start-up and turns each event it receives into a
 * custom event of the engine's analytics. Fields are converted to the value types handed on here:
 * text, 32-bit integer and float pass as they are, the rest become text.
 */
#include "services/analytics/analytics_engine_log.h"

#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/startup.h"
#include "services/analytics/analytics_manager.h"

namespace Kedo {

void AnalyticsEngineLog::Subscrbe() {
  if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
    engine::Analytics::SetLimitUserTracking(true);
    engine::Analytics::SetDeviceStatsEnabled(false);
  }
  // Removing first keeps a repeated call from registering Log twice, which would send every event
  // twice.
  AnalyticsManager::RemoveOnLogEvent(&AnalyticsEngineLog::Log);
  AnalyticsManager::AddOnLogEvent(&AnalyticsEngineLog::Log);
}

void AnalyticsEngineLog::Log(std::string_view event_name, const AnalyticsFields& fields) {
  if (fields.empty()) {
    engine::Analytics::CustomEvent(event_name);
    return;
  }
  engine::AnalyticsValues values;
  // A screen event carries one value, renamed from the default field to "screen"; other fields are
  // dropped, and without a default field the value is empty.
  if (event_name == "LogScreen") {
    const AnalyticsValue* screen = fields.Find(AnalyticsManager::default_field_name);
    values.emplace_back("screen", screen ? AnalyticsValueText(*screen) : std::string());
    engine::Analytics::CustomEvent(event_name, values);
    return;
  }
  for (const auto& [name, value] : fields) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      values.emplace_back(name, *text);
    } else if (const auto* number = std::get_if<int32_t>(&value)) {
      values.emplace_back(name, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
      values.emplace_back(name, *real);
    } else {
      // Null, 64-bit integers, doubles and booleans arrive as text, so true is sent as "True".
      values.emplace_back(name, AnalyticsValueText(value));
    }
  }
  engine::Analytics::CustomEvent(event_name, values);
}

NL_RUNTIME_INITIALIZE(engine::StartupPhase::BeforeSceneLoad, AnalyticsEngineLog::Subscrbe);

}  // namespace Kedo
