/*
 * Keeps the remote thresholds in one shared list and works it off as impressions arrive. Init
 * hands RemoteConfig the handler that fills the list; until that has read a non-empty dictionary,
 * Collect does nothing. Settled thresholds leave the list, while a saved preference remembers
 * across runs which events were sent.
 */
#include "ads/revenue/revenue_level_analytics.h"

#include <algorithm>

#include "foundation/diagnostics/kedo_debug.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/static_state.h"
#include "services/analytics/analytics_manager.h"
#include "services/remote_config/remote_config.h"

namespace Kedo::Ads {

namespace {
std::optional<RevenueLevelAnalytics::Config>& State() {
  static std::optional<RevenueLevelAnalytics::Config> config;
  return config;
}
NL_STATIC_RESET([] { State().reset(); });

bool IsIos() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }
}  // namespace

const std::optional<RevenueLevelAnalytics::Config>& RevenueLevelAnalytics::config() {
  return State();
}

std::string RevenueLevelAnalytics::GetRevenueLevelKey() { return IsIos() ? "Revenue" : "Depth"; }

void RevenueLevelAnalytics::Init() {
  RemoteConfig::Update(&RevenueLevelAnalytics::OnRemoteConfigUpdated);
}

void RevenueLevelAnalytics::OnRemoteConfigUpdated() {
  const std::string key = "KedoAds" + GetRevenueLevelKey() + "Level";
  const engine::JsonData::Dictionary levels = RemoteConfig::GetDictionary(key, {}, false);
  if (levels.empty()) {
    State().reset();
    return;
  }
  Config config;
  for (const auto& [name, value] : levels) {
    const auto kind = value.kind();
    if (kind != engine::JsonData::Kind::Integer && kind != engine::JsonData::Kind::Double) continue;
    config.emplace_back(name, value.doubleValue());
  }
  // Collect takes the first match as the highest threshold reached, so it depends on this
  // descending order.
  std::stable_sort(config.begin(), config.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  KedoDebugExtensions::Log(KedoDebug::ADS,
                           "Revenue levels " + key + ": " + std::to_string(config.size()));
  State() = std::move(config);
}

void RevenueLevelAnalytics::Collect(const engine::AdImpression& meta) {
  std::optional<Config>& config = State();
  if (!config) return;
  const double measure = IsIos() ? meta.lifetimeRevenue : static_cast<double>(meta.depth);
  // With 10, 5 and 2 waiting, a depth of 6 settles 5; the next impression, at 7, settles 2.
  const auto reached = std::find_if(config->begin(), config->end(), [measure](const auto& entry) {
    return entry.second <= measure;
  });
  if (reached == config->end()) return;
  const std::string pref = std::string(prefsPrefix) + reached->first;
  // Reading the remote list again brings back settled thresholds; the saved mark keeps their
  // events from going out twice.
  if (!engine::Prefs::HasKey(pref)) {
    engine::Prefs::SetInt(pref, 1);
    engine::Prefs::Save();
    AnalyticsManager::Log(reached->first, AnalyticsFields{{"value", meta.lifetimeRevenue},
                                                          {"currency", std::string("USD")}});
  }
  // Removed even when its event went out earlier, or it would keep matching ahead of the lower
  // thresholds.
  config->erase(reached);
}

}  // namespace Kedo::Ads
