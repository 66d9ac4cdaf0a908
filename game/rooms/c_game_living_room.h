// The grandparents' living room (room key 4): a couch, a television, a lamp.
// Skeleton: the members the characters and the hints read; the room's own work fills in the rest.
#pragma once

#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace game {

class C_GameLivingRoom : public engine::Behaviour {
 public:
  static engine::Event<>& OnClickRGrand();
  static engine::Event<>& OnGoBed();

  engine::Ref<engine::GameObject> ms_TvOff;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
