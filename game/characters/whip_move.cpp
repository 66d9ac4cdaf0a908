/*
 * Picks up the 2D collider under a press and moves its object with the finger while the button is
 * held.
 */
#include "game/characters/whip_move.h"

#include "platform/camera.h"
#include "platform/input.h"

namespace game {

NL_REGISTER_COMPONENT(WhipMove, "custom");

void WhipMove::Update() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 world3 = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  const engine::Vector2 world{world3.x, world3.y};
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Collider2D* touched = engine::Physics2D::OverlapPoint(world);
    // Assigned even when nothing was hit, so a press on empty space lets go of the former object.
    _colliderTouched = engine::Ref<engine::Collider2D>(touched);
    if (touched) {
      const engine::Vector3 at = touched->transform()->position();
      // With the object at (5, 2) and the finger at (4, 2) the offset is (1, 0); a finger at (6,
      // 3) then puts it at (7, 3).
      _offset = engine::Vector2{at.x, at.y} - world;
    }
  }
  if (engine::Input::GetMouseButton(0) && _colliderTouched) {
    const engine::Vector2 to = world + _offset;
    _colliderTouched->transform()->SetPosition({to.x, to.y, 0.0f});
  }
}

void WhipMove::Fields(engine::FieldVisitor& v) {
  v("_offset", _offset);
  v("_colliderTouched", _colliderTouched);
}

}  // namespace game
