// Pins its object to the left or right screen edge when it starts: only the middle-left and
// middle-right anchors act.
#pragma once

#include "platform/objects.h"
#include "platform/text.h"

namespace game {

class C_BorderMain4 : public engine::Behaviour {
 public:
  engine::TextAnchor me_position = engine::TextAnchor::MiddleCenter;

  void Start() override;
  void Fields(engine::FieldVisitor& v) override { v("me_position", me_position); }
};

}  // namespace game
