// What the house asks of the small banner. The ads manager's banner calls are not in this build
// yet: the requests are recorded (and logged) here, and go to the ads manager once it has them.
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
