// The parents' bedrooms (room keys 2 and 6: the bears' and the rabbits'), chosen by the active
// scene. Skeleton: the members the characters and the hints read; the room's own work fills in the
// rest.
#pragma once

#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace game {

class C_MainGame4 : public engine::Behaviour {
 public:
  static engine::Event<>& OnClickPapa();
  static engine::Event<>& OnGoBed();

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
