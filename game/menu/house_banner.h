// What the house asks of the small banner: each request goes to the ads manager (which shows
// the banner only where ads run: a phone or tablet) and is remembered in order for the tests.
#pragma once

#include <string>
#include <vector>

namespace game {

class HouseBanner {
 public:
  static constexpr int bottom_centre = 3;

  static void ShowSmallBanner();
  static void HideSmallBanner();
  static void SetBannerPosition(int position);
  // The requests so far, in order: "show", "hide", "position 3".
  static const std::vector<std::string>& requests();
};

}  // namespace game
