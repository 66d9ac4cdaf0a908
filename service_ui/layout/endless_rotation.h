// A spinner: turns its object by a fixed rotation every frame (so the speed is per frame, not
// per second, and a paused game keeps spinning).
#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/objects/component.h"

namespace Kedo {

class EndlessRotation : public engine::Behaviour {
 public:
  // Euler degrees per frame.
  engine::Vector3 current_speed = engine::Vector3(0.0f, 0.0f, 1.0f);
  // The rotation of current_speed.
  engine::Quaternion rotate_per_frame = engine::Quaternion::Euler(0.0f, 0.0f, 1.0f);

  const engine::Vector3& speed() const { return current_speed; }
  void SetSpeed(const engine::Vector3& value);

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Kedo
