// The lighthouse of the rabbit grandpa (room key 5).
// Skeleton: the members the characters and the hints read; the room's own work fills in the rest.
#pragma once

#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace game {

class C_RGrand : public engine::Behaviour {
 public:
  static engine::Event<>& OnClickRGrand();

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
