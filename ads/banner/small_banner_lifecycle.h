// The application's banner rules: no banner in the menu scenes, the rating scene and the
// cross-promotion box; the default place everywhere else.
#pragma once

#include <map>
#include <set>
#include <string>

#include "ads/banner/base_banner_lifecycle.h"

namespace Kedo::Ads {

class SmallBannerLifecycle : public BaseBannerLifecycle {
 public:
  using BaseBannerLifecycle::BaseBannerLifecycle;

  // Start-up: replaces the ads manager's lifecycle, taking over its state.
  static void StaticAwake();

  const std::set<std::string> not_allowed_scenes{"MainMenu", "startScreen_Menu", "RateMeScene",
                                                 "HomeADSBox"};
  const std::map<std::string, BannerPosition> position_override_scenes{};

 protected:
  bool IsVisibleOnScene(const std::string& scene_name) override;
  BannerPosition GetPositionOnScene(const std::string& scene_name) override;
};

}  // namespace Kedo::Ads
