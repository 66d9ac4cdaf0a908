/*
 * Writes each banner request to a static list and then passes it to the ads manager, so the list
 * shows what was asked, not what appeared.
 */
#include "game/menu/house_banner.h"

#include "ads/ads_manager.h"
#include "platform/static_state.h"

namespace game {

namespace {
std::vector<std::string>& Requests() {
  static std::vector<std::string> requests;
  return requests;
}
NL_STATIC_RESET([] { Requests().clear(); });
}  // namespace

void HouseBanner::ShowSmallBanner() {
  Requests().push_back("show");
  Kedo::Ads::AdsManager::ShowSmallBanner();
}

void HouseBanner::HideSmallBanner() {
  Requests().push_back("hide");
  Kedo::Ads::AdsManager::HideSmallBanner();
}

void HouseBanner::SetBannerPosition(int position) {
  Requests().push_back("position " + std::to_string(position));
  // The number is cast as it stands, so bottom_centre must match its BannerPosition value.
  Kedo::Ads::AdsManager::SetBannerPosition(static_cast<Kedo::Ads::BannerPosition>(position));
}
const std::vector<std::string>& HouseBanner::requests() { return Requests(); }

}  // namespace game
