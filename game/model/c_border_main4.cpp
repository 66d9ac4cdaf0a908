/*
 * Negates the world x of the screen's left edge to get the right one, so the camera must be
 * centred on x = 0; y and z stay as placed.
 */
#include "game/model/c_border_main4.h"

#include "platform/camera.h"

namespace game {

NL_REGISTER_COMPONENT(C_BorderMain4, "custom");

void C_BorderMain4::Start() {
  if (me_position != engine::TextAnchor::MiddleRight &&
      me_position != engine::TextAnchor::MiddleLeft)
    return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float edge = camera->ScreenToWorldPoint(engine::Vector3(0, 0, 0)).x;
  engine::Vector3 p = transform()->position();
  p.x = me_position == engine::TextAnchor::MiddleRight ? -edge : edge;
  transform()->SetPosition(p);
}

}  // namespace game
