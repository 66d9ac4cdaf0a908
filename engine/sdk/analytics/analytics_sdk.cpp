// AnalyticsSdk: events with parameters and screen views, as lines of sdk-events.jsonl.
#include <atomic>

#include "engine/sdk/analytics/json_lines.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine {
namespace {

constexpr const char* kFile = "sdk-events.jsonl";
// Atomic, so collection can be switched on one thread while another logs, without a lock.
std::atomic<bool> collecting{true};

NL_STATIC_RESET([] { collecting = true; });

nlohmann::ordered_json ParameterValue(const AnalyticsParameter& parameter) {
  // The visitor passes on whichever type the variant holds, so numbers stay JSON numbers and text
  // stays text.
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, parameter.value);
}

}  // namespace

void AnalyticsSdk::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AnalyticsSdk::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  // Checked before the name, so with collection off even a nameless event is dropped without a
  // warning.
  if (!collecting.load()) return;
  if (name.empty()) {
    Debug::LogWarning("Analytics SDK: an event without a name was dropped");
    return;
  }
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters)
    params[parameter.name] = ParameterValue(parameter);
  detail::AppendAnalyticsLine(kFile, {{"event", std::string(name)}, {"params", params}});
}

void AnalyticsSdk::SetCurrentScreen(std::string_view screenName, std::string_view screenClass) {
  // A screen view is an ordinary event with two parameters, so it obeys the collection switch like
  // the others. The views are copied into strings that live until LogEvent returns.
  const AnalyticsParameter parameters[] = {{ParameterScreenClass, std::string(screenClass)},
                                           {ParameterScreenName, std::string(screenName)}};
  LogEvent(EventScreenView, parameters);
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) { collecting = enabled; }
bool AnalyticsSdk::analyticsCollectionEnabled() { return collecting.load(); }
std::string AnalyticsSdk::logPath() { return detail::AnalyticsFilePath(kFile); }

}  // namespace engine
