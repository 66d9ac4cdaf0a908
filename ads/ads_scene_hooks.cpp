// Scene changes reach the ads manager through the scene services' hooks: the interstitial over
// a simulated transition and the scene loader's banner overrides.
#include "ads/ads_manager.h"
#include "scenes/loader/scene_services.h"

namespace Kedo::Ads {
namespace {

void SetSmallBannerVisible(bool visible) {
  if (visible)
    AdsManager::ShowSmallBanner();
  else
    AdsManager::HideSmallBanner();
}

bool ShowInterstitial() { return AdsManager::ShowInterstitial(); }
void SetBannerPosition(engine::AdPosition position) { AdsManager::SetBannerPosition(position); }

[[maybe_unused]] const bool kConnected = [] {
  SceneServices::Hooks& hooks = SceneServices::hooks();
  hooks.showInterstitial = &ShowInterstitial;
  hooks.setBannerPosition = &SetBannerPosition;
  hooks.setSmallBannerVisible = &SetSmallBannerVisible;
  return true;
}();

}  // namespace
}  // namespace Kedo::Ads
