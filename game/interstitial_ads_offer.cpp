/*
 * Hands the offer class to its registration macro, nothing more.
 */
#include "game/interstitial_ads_offer.h"

namespace game {

NL_INITIALIZE_SCENE_OFFER(InterstitialAdsOffer);

}  // namespace game
