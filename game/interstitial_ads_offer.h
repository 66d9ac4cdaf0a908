// The game's interstitial offer: an ad may come when leaving the house for a room or a room for
// the house, never when leaving the menu, the rate-me scene or the ads box.
#pragma once

#include <set>
#include <string>

#include "ads/offers/interstitial_ads_base_offer.h"

namespace game {

class InterstitialAdsOffer : public Kedo::Ads::InterstitialAdsBaseOffer {
 public:
  std::set<std::string> not_allowed_interstitial{"None", "MainMenu", "RateMeScene", "HomeADSBox"};

  std::set<std::string> ScenesList() override { return not_allowed_interstitial; }
};

}  // namespace game
