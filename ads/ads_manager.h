// The ads manager over the ad-mediation service. So far only what scene changes call; with no
// manager created yet none of these shows anything.
#pragma once

namespace Kedo::Ads {

class AdsManager {
 public:
  // Shows an interstitial when one is ready; false when none could be shown.
  static bool ShowInterstitial();
  // The banner position of the ad service (-1: its undefined position).
  static void SetBannerPosition(int position);
  static int bannerPosition();
  static void SetSmallBannerVisible(bool visible);
  static bool smallBannerVisible();
};

}  // namespace Kedo::Ads
