// The developer menu's ads page: the service's settings in the project information, a "Debug
// Ads" toggle, and a block per ad type to show ads and watch what the service reports. While the
// page is open the interstitial interval is 0; closing the menu restores it. The page shows the
// service's settings only, never ad unit ids, keys or advertising ids.
#pragma once

#include <array>
#include <string>

#include "foundation/hidden_menu/canvas_constructor.h"
#include "platform/ads.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace Kedo::Ads {

class HiddenMenuAdsExtension : public CanvasConstructor {
 public:
  struct AdFormat {
    engine::AdType type = engine::AdType::Banner;
    bool completeCalled = false;
    engine::Ref<engine::Text> adStatus;
    engine::Ref<engine::InputField> lastAdNetwork;
    engine::Ref<engine::Text> adReadyInfo;

    void SetStatus(const std::string& text);
    // "Last <type>: <network>" or "Last <type> information not found".
    void RefreshLastNetwork();
  };

  static constexpr float kRowHeight = 75.0f;
  static constexpr float kTitleHeight = 32.0f;
  static constexpr float kLastNetworkHeight = 32.0f;
  static constexpr float kLastNetworkStep = 42.0f;

  explicit HiddenMenuAdsExtension(engine::RectTransform* contentRect);

  static HiddenMenuAdsExtension* instance;
  engine::Ref<engine::RectTransform> contentRect;
  engine::MediationManager* adManager = nullptr;
  engine::Ref<engine::Toggle> bannerDownToggle;
  std::array<AdFormat, 3> adFormats;
  int32_t interstiitalInterval = 0;

  // The menu's entries.
  static void AddDebugModeToggle(engine::RectTransform* row);
  static void AddAdsInfo(std::string& text);
  static float OnCreateMenu(engine::RectTransform* parent, float contentHeight);
  static void OnClosedMenu();

  // One ad type's rows from `height` on; the height after them.
  float CreateFormatScope(engine::AdType type, float height);
  AdFormat& Format(engine::AdType type) { return adFormats[static_cast<std::size_t>(type)]; }
  // Re-anchors the scroll view so that the banner does not cover it.
  void FitScrollViewToBanner(bool bannerAtBottom);

 private:
  void Subscribe();
  void Unsubscribe();
};

}  // namespace Kedo::Ads
