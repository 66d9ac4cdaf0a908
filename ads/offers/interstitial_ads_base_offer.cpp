#include "ads/offers/interstitial_ads_base_offer.h"

#include "ads/ads_manager.h"
#include "foundation/shared/ads_interop.h"

namespace Kedo::Ads {

OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& current_scene,
                                             const std::string& /*target_scene*/) {
  if (!CanBeShown(current_scene)) return OfferReply::Skipped;
  // Before the service exists (the first seconds, every desktop run) nothing could show: asking
  // would only log the manager's "not created" error at every scene change.
  if (!AdsManager::current()) return OfferReply::Skipped;
  // An ad already on screen (one the service opened on the app's return) is what the transition
  // waits for: the manager would accept it too, with an error line about the second show.
  const bool accepted =
      AdsInterop::isFullscreenAdVisible() || AdsManager::ShowInternal(engine::AdType::Interstitial);
  if (!accepted) return OfferReply::Skipped;
  OnShow(current_scene);
  return OfferReply::ShowWithAds;
}

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& current_scene) {
  if (current_scene == "InitScene") return false;
  const std::set<std::string> list = ScenesList();
  return list.count(current_scene) == 0;
}

}  // namespace Kedo::Ads
