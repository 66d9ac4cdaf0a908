// Decides, scene by scene, whether the one small banner is on screen and where: a code override
// until the next scene change, then the scene rules of the concrete lifecycle, then the defaults
// (shown, bottom centre). It hides while the screen fades to dark and takes part in the ordered
// views with the lowest order, so that any other overlay view pushes it off the screen.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/ads.h"
#include "platform/objects/object.h"
#include "scenes/fade/service_fade.h"
#include "service_ui/ordered_views/i_ordered_view.h"

namespace Kedo::Ads {

using BannerPosition = engine::AdPosition;

class BaseBannerLifecycle : public engine::Object,
                            public IFadeCallbackReceiver,
                            public IOrderedView {
 public:
  // Takes over `prevBehaviour`'s state and its place with the ads manager (when given; the
  // caller then hands this object to AdsManager::SetBannerLifecycle); registers for fades.
  explicit BaseBannerLifecycle(BaseBannerLifecycle* prevBehaviour);
  ~BaseBannerLifecycle() override;

  uint8_t visibleByAPI = 0;  // 0 none, 1 forced shown, 2 forced hidden (until the scene ends)
  BannerPosition positionByAPI = BannerPosition::Undefined;
  bool visibleNow = false;
  bool shouldVisible = false;
  bool screenIsFaded = false;

  // Scene overrides.
  void Show();
  void Hide();
  void SetPositionInternal(BannerPosition position);
  // Drops both overrides and applies the scene's rules.
  void RefreshForCurrentScene();

  bool IsVisible() const { return visibleNow; }
  bool IsVisible(const std::string& onScene);
  BannerPosition GetPosition(const std::string& onScene);
  void RestoreImpression();

  void OnScreenBeganToGetDark() override;
  void OnScreenBecameFullyVisible() override;
  void OnVisibilityChanged(bool visible) override;
  // Two lifecycles are the same receiver when they are of the same class.
  bool Equals(const IFadeCallbackReceiver& other) const override;

 protected:
  virtual bool IsVisibleOnScene(const std::string& scene_name);
  virtual int32_t GetVisibleOrder() { return std::numeric_limits<int32_t>::min(); }
  virtual BannerPosition GetPositionOnScene(const std::string& scene_name);
  // Undefined: hide while the screen fades.
  virtual BannerPosition GetPositionOnScreenFade() { return BannerPosition::Undefined; }
  virtual void OnPositionChanged(BannerPosition /*position*/) {}

 private:
  bool IsAllowedToShow();
  void ShowInternal();
  void HideInternal();
  void SetPositionNative(BannerPosition position);
};

// The framework's default lifecycle: the base rules only.
class SmallBannerAdLifecycle : public BaseBannerLifecycle {
 public:
  using BaseBannerLifecycle::BaseBannerLifecycle;
};

}  // namespace Kedo::Ads
