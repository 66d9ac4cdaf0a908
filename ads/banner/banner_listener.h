// Scene components that follow the banner's size and place: told once when enabled and again
// whenever ads are switched or the banner shows or hides.
#pragma once

#include "platform/ads.h"
#include "platform/math/vector2.h"
#include "platform/objects/component.h"

namespace Kedo::Ads {

class BannerListener : public engine::Behaviour {
 public:
  // `sz` in pixels, `anchor` in screen fractions (origin bottom left); zero and (0.5, 0) while
  // no banner is shown.
  virtual void BannerUpdated(engine::Vector2 /*sz*/, engine::Vector2 /*anchor*/) {}

  void OnEnable() override;
  void OnDisable() override;

  // The anchor of a banner position.
  static engine::Vector2 AnchorOf(engine::AdPosition position);

 private:
  void UpdateBanner();
  void OnAdsEnabled(bool enabled);
};

}  // namespace Kedo::Ads
