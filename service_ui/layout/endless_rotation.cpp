/*
 * Keeps the speed in two forms, Euler degrees for reading and saving and a quaternion for turning,
 * and SetSpeed keeps them in step.
 */
#include "service_ui/layout/endless_rotation.h"

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"

namespace Kedo {

NL_REGISTER_COMPONENT(EndlessRotation, "Kedo");

void EndlessRotation::SetSpeed(const engine::Vector3& value) {
  current_speed = value;
  rotate_per_frame = engine::Quaternion::Euler(value);
}

// The speed may come from a scene file.
void EndlessRotation::Awake() { SetSpeed(current_speed); }

void EndlessRotation::Update() {
  engine::Transform* t = transform();
  // Multiplying on the right turns the object about its own axes.
  t->SetLocalRotation(t->localRotation() * rotate_per_frame);
}

void EndlessRotation::Fields(engine::FieldVisitor& v) { v("current_speed", current_speed); }

}  // namespace Kedo
