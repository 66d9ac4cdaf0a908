/*
 * Converts the banner's pixel size and screen anchor to world units through the camera and fits
 * the box collider to them.
 */
#include "ads/banner/banner_pannel_collider.h"

#include "platform/objects/game_object.h"
#include "platform/screen.h"
#include "service_ui/layout/get_screen.h"

namespace Kedo::Ads {

NL_REGISTER_COMPONENT(BannerPannelCollider, "Kedo.Ads");

void BannerPannelCollider::Awake() {
  collider2d = gameObject()->GetComponent<engine::BoxCollider2D>();
  mainCamera = GetScreen::FindCamera();
}

void BannerPannelCollider::BannerUpdated(engine::Vector2 sz, engine::Vector2 anchor) {
  if (!collider2d) collider2d = gameObject()->GetComponent<engine::BoxCollider2D>();
  if (!collider2d) return;
  if (!mainCamera) mainCamera = GetScreen::FindCamera();
  float w = 0, h = 0;
  engine::Vector3 point;
  // Subtracting two converted points turns pixels into world lengths. Without a camera both
  // lengths stay 0 and the box shrinks to nothing.
  if (engine::Camera* cam = mainCamera.get()) {
    const engine::Vector3 origin = cam->ScreenToWorldPoint({0, 0, 0});
    const engine::Vector3 corner = cam->ScreenToWorldPoint({sz.x, sz.y, 0});
    w = corner.x - origin.x;
    h = corner.y - origin.y;
    point = cam->ScreenToWorldPoint(
        {anchor.x * engine::Screen::width(), anchor.y * engine::Screen::height(), 0});
  }
  collider2d->SetSize({w + h * margin, h + h * margin});
  // Shifts the box inwards from its anchor: 0 gives plus half the size, 0.5 none, 1 minus half. A
  // bottom centre banner of 6.4 by 1 gets offset (0, 0.5).
  collider2d->SetOffset({(1 - 2 * anchor.x) * w / 2, (1 - 2 * anchor.y) * h / 2});
  transform()->SetPosition({point.x, point.y, 0});
}

void BannerPannelCollider::Fields(engine::FieldVisitor& v) {
  BannerListener::Fields(v);
  v("margin", margin);
}

}  // namespace Kedo::Ads
