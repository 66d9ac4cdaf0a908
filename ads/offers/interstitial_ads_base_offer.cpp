#include "ads/offers/interstitial_ads_base_offer.h"

#include "ads/ads_manager.h"

namespace Kedo::Ads {

OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& current_scene,
                                             const std::string& /*target_scene*/) {
  if (!CanBeShown(current_scene)) return OfferReply::Skipped;
  if (!AdsManager::ShowInternal(engine::AdType::Interstitial)) return OfferReply::Skipped;
  OnShow(current_scene);
  return OfferReply::ShowWithAds;
}

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& current_scene) {
  if (current_scene == "InitScene") return false;
  const std::set<std::string> list = ScenesList();
  return list.count(current_scene) == 0;
}

}  // namespace Kedo::Ads
