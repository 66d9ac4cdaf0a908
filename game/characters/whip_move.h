// Drags whatever 2D collider the finger pressed, keeping the grip where the finger took it.
#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics2d.h"

namespace game {

class WhipMove : public engine::Behaviour {
 public:
  engine::Vector2 _offset;
  engine::Ref<engine::Collider2D> _colliderTouched;

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
