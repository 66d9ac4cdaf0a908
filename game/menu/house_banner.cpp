#include "game/menu/house_banner.h"

#include "platform/static_state.h"

namespace game {

namespace {
std::vector<std::string>& Requests() {
  static std::vector<std::string> requests;
  return requests;
}
NL_STATIC_RESET([] { Requests().clear(); });
}  // namespace

void HouseBanner::ShowSmallBanner() { Requests().push_back("show"); }
void HouseBanner::HideSmallBanner() { Requests().push_back("hide"); }
void HouseBanner::SetBannerPosition(int position) {
  Requests().push_back("position " + std::to_string(position));
}
const std::vector<std::string>& HouseBanner::requests() { return Requests(); }

}  // namespace game
