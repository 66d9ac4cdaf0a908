/*
 * Translates the banner's state into a size and an anchor for derived components. Enabling the
 * component subscribes it to the ads manager's events and disabling it unsubscribes; each event
 * makes it read the current state afresh, so the event's own argument is not needed.
 */
#include "ads/banner/banner_listener.h"

#include "ads/ads_manager.h"

namespace Kedo::Ads {

// The first update is made by hand, because the events only tell of later changes.
void BannerListener::OnEnable() {
  UpdateBanner();
  AdsManager::OnAdsEnabled() += NL_BIND(this, &BannerListener::OnAdsEnabled);
  AdsManager::OnBannerHidden() += NL_BIND(this, &BannerListener::UpdateBanner);
  AdsManager::OnBannerShown() += NL_BIND(this, &BannerListener::UpdateBanner);
}

void BannerListener::OnDisable() {
  AdsManager::OnAdsEnabled() -= NL_BIND(this, &BannerListener::OnAdsEnabled);
  AdsManager::OnBannerHidden() -= NL_BIND(this, &BannerListener::UpdateBanner);
  AdsManager::OnBannerShown() -= NL_BIND(this, &BannerListener::UpdateBanner);
}

void BannerListener::OnAdsEnabled(bool /*enabled*/) { UpdateBanner(); }

// Any position not listed, Undefined included, gives the bottom left corner. TopRight on a 1080 by
// 1920 screen stands for the point (1080, 1920).
engine::Vector2 BannerListener::AnchorOf(engine::AdPosition position) {
  switch (position) {
    case engine::AdPosition::TopCenter:
      return {0.5f, 1.0f};
    case engine::AdPosition::TopLeft:
      return {0.0f, 1.0f};
    case engine::AdPosition::TopRight:
      return {1.0f, 1.0f};
    case engine::AdPosition::BottomCenter:
      return {0.5f, 0.0f};
    case engine::AdPosition::BottomLeft:
      return {0.0f, 0.0f};
    case engine::AdPosition::BottomRight:
      return {1.0f, 0.0f};
    default:
      return {0.0f, 0.0f};
  }
}

void BannerListener::UpdateBanner() {
  // Shown or hidden is told before the view changes, so the lifecycle's wish is the state.
  if (AdsManager::GetBannerVisible()) {
    BannerUpdated(AdsManager::GetBannerSizeInPX(), AnchorOf(AdsManager::GetAdPos()));
  } else {
    BannerUpdated({0, 0}, {0.5f, 0.0f});
  }
}

}  // namespace Kedo::Ads
