// Starts its object's throw (Movement) when a press lands on that object's 2D collider.
#pragma once

#include <vector>

#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/physics2d.h"

namespace game {

class InputCheck : public engine::Behaviour {
 public:
  static constexpr float kRayLength = 20.0f;

  engine::LayerMask touchInputMask = engine::LayerMask(engine::Physics2D::AllLayers);

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::RaycastHit2D> hits_;  // kept between frames: no allocation per press
};

}  // namespace game
