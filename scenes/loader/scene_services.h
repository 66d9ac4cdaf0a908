// The services a scene change calls that sit above scene management: advertising (the
// interstitial, the banner), the analytics service (screen events) and the service panels (the
// no-connection warning). Each of those modules fills in its hooks from a static initialiser
// when it is linked; an empty hook does what the service does when it has nothing to do.
#pragma once

#include <string_view>

#include "platform/ads.h"

namespace Kedo {

class SceneServices {
 public:
  struct Hooks {
    bool (*showInterstitial)() = nullptr;
    void (*setBannerPosition)(engine::AdPosition position) = nullptr;
    void (*setSmallBannerVisible)(bool visible) = nullptr;
    void (*showNoConnection)(bool layer_above_fade, bool isOrderedView) = nullptr;
    void (*logEvent)(std::string_view event_name, std::string_view value) = nullptr;
  };
  // Set at start-up, never reset between worlds: they are the program's wiring, not state.
  static Hooks& hooks();

  // False when no interstitial could be shown; with the ads module linked its closing callback
  // still follows on the next frame.
  static bool ShowInterstitial();
  static void SetBannerPosition(engine::AdPosition position);
  static void SetSmallBannerVisible(bool visible);
  static void ShowNoConnection(bool layer_above_fade, bool isOrderedView);
  static void LogEvent(std::string_view event_name, std::string_view value);
};

}  // namespace Kedo
