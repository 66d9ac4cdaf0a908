// One-time analytics events when the installation's ad revenue (iOS) or impression depth
// (elsewhere) passes a threshold of the remote list "KedoAds<Revenue|Depth>Level". Each
// impression settles at most one threshold, the highest reached; each event is sent once per
// installation.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads.h"

namespace Kedo::Ads {

class RevenueLevelAnalytics {
 public:
  static constexpr const char* prefsPrefix = "kedoAdsAnalytic";
  using Config = std::vector<std::pair<std::string, double>>;

  // Reads the list once the remote configuration has answered.
  static void Init();
  static void OnRemoteConfigUpdated();
  // Every impression's data.
  static void Collect(const engine::AdImpression& meta);
  // "Revenue" on iOS, "Depth" elsewhere.
  static std::string GetRevenueLevelKey();

  // The thresholds still waiting, largest first; none before the remote list was read.
  static const std::optional<Config>& config();
};

}  // namespace Kedo::Ads
