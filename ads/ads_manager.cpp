#include "ads/ads_manager.h"

#include "platform/static_state.h"
#include "scenes/loader/scene_services.h"

namespace Kedo::Ads {

namespace {
struct BannerRequest {
  int position = -1;
  bool visible = false;
};
BannerRequest& Banner() {
  static BannerRequest banner;
  return banner;
}
NL_STATIC_RESET([] { Banner() = BannerRequest(); });

// Scene changes show interstitials and place the banner through this manager.
[[maybe_unused]] const bool kConnected = [] {
  SceneServices::Hooks& hooks = SceneServices::hooks();
  hooks.showInterstitial = &AdsManager::ShowInterstitial;
  hooks.setBannerPosition = &AdsManager::SetBannerPosition;
  hooks.setSmallBannerVisible = &AdsManager::SetSmallBannerVisible;
  return true;
}();
}  // namespace

bool AdsManager::ShowInterstitial() { return false; }  // no mediation manager exists yet
void AdsManager::SetBannerPosition(int position) { Banner().position = position; }
int AdsManager::bannerPosition() { return Banner().position; }
void AdsManager::SetSmallBannerVisible(bool visible) { Banner().visible = visible; }
bool AdsManager::smallBannerVisible() { return Banner().visible; }

}  // namespace Kedo::Ads
