/*
 * Turns a press into a throw: it collects the 2D colliders under the finger and, if the last one
 * found belongs to this object, raises the start flag that Movement acts on in its own Update.
 */
#include "game/characters/input_check.h"

#include "game/characters/movement.h"
#include "platform/camera.h"
#include "platform/input.h"

namespace game {

NL_REGISTER_COMPONENT(InputCheck, "custom");

void InputCheck::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  // A ray without a direction hits every collider under the finger.
  engine::Physics2D::RaycastAll({world.x, world.y}, engine::Vector2::zero(), hits_, kRayLength,
                                touchInputMask);
  // The last hit with a collider wins, so the result rests on the order RaycastAll returns: an own
  // collider followed by another object's does not start the throw.
  engine::GameObject* topmost = nullptr;
  for (const auto& hit : hits_)
    if (hit.collider) topmost = hit.collider->gameObject();
  if (topmost != gameObject()) return;
  if (auto* movement = GetComponent<Movement>()) movement->SetStartMove(true);
}

void InputCheck::Fields(engine::FieldVisitor& v) { v("touchInputMask", touchInputMask); }

}  // namespace game
