// The small shared state between advertising and the rest of the framework: which ad types the
// app supports and allows, whether ad sounds are muted, and whether a full-screen ad is showing.
#pragma once

#include <cstdint>

#include "foundation/scheduling/safe_event.h"
#include "platform/objects/enum_names.h"

namespace Kedo::Ads {

enum class AdTypeFlags : int32_t {
  None = 0,
  Small = 1,
  Interstitial = 2,
  Rewarded = 4,
  Native = 8,
  MediumRectangle = 16,
  Everything = 31,
};
constexpr AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
  return static_cast<AdTypeFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
  return static_cast<AdTypeFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class AdsInterop {
 public:
  static constexpr const char* enabledAdTypesInPrefs = "typesadsavailable";

  // The allowed types for a build that supports `supportedAds`: from the stored choice (any
  // non-zero value means all of them), else what is allowed now, else all supported.
  static AdTypeFlags InitAndGetAd(AdTypeFlags supportedAds, AdTypeFlags minimumAds);

  static AdTypeFlags enabledAds();
  // Masked with the supported types; a change is stored, saved next frame and announced.
  static void SetEnabledAds(AdTypeFlags value);
  static AdTypeFlags supportedAds();
  static AdTypeFlags minimumAds() { return AdTypeFlags::None; }

  static bool muteSounds();
  // Announced only when it changes.
  static void SetMuteSounds(bool mute);

  static bool isFullscreenAdVisible();
  // Always announced, even when unchanged.
  static void SetIsFullscreenAdVisible(bool visible);

  // Some ad type is allowed and this is a mobile platform (or the editor).
  static bool AllowAdditionalAd();

  static SafeEvent<void(AdTypeFlags)>& OnEnabledAdsChanged();
  static SafeEvent<void(bool)>& OnMuteSoundsChanged();
  static SafeEvent<void(bool)>& OnFullscreenAdVisibilityChanged();
};

}  // namespace Kedo::Ads

NL_ENUM_NAMES(Kedo::Ads::AdTypeFlags, None, Small, Interstitial, Rewarded, Native, MediumRectangle,
              Everything);
