// Keeps a 2D box collider over the banner's area, so that taps there never reach the scene
// objects under it.
#pragma once

#include "ads/banner/banner_listener.h"
#include "platform/camera.h"
#include "platform/physics2d.h"

namespace Kedo::Ads {

class BannerPannelCollider : public BannerListener {
 public:
  float margin = 0.2f;  // of the banner's height, added on both axes
  engine::Ref<engine::BoxCollider2D> collider2d;
  engine::Ref<engine::Camera> mainCamera;

  void Awake() override;
  void BannerUpdated(engine::Vector2 sz, engine::Vector2 anchor) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Kedo::Ads
