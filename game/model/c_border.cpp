/*
 * Takes the world x of the screen's (0, 0) corner as the left edge and negates it for the right
 * one, so it relies on a camera centred on x = 0.
 */
#include "game/model/c_border.h"

#include <cmath>

#include "platform/camera.h"

namespace game {

NL_REGISTER_COMPONENT(c_border, "custom");

void c_border::Start() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 corner = camera->ScreenToWorldPoint(engine::Vector3(0, 0, 0));
  m_left = corner.x;
  m_right = -corner.x;
  engine::Transform* self = transform();
  engine::Vector3 p = self->position();
  // Measured before p.x is overwritten, so the gap is the one laid out in the scene. With the left
  // edge at -8 and a gap of 3, leftOffScene ends at -11.
  if (delta) deltaX = std::fabs(p.x - delta->position().x);
  p.x = me_side == borderSide::left ? corner.x : -corner.x;
  switch (me_side) {
    case borderSide::center:
      p = engine::Vector3(corner.x, corner.y, p.z);
      break;
    case borderSide::leftOffScene:
      p.x = m_left - deltaX;
      break;
    case borderSide::rightOffScene:
      p.x = m_right + deltaX;
      break;
    default:
      break;
  }
  self->SetPosition(p);
}

}  // namespace game
