// The aquarium (room key 3): one fish, its food and a lamp.
// Skeleton: the members the characters and the hints read; the room's own work fills in the rest.
#pragma once

#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace game {

class C_GameFish : public engine::Behaviour {
 public:
  static engine::Event<>& OnClickFish();

  bool m_TimeToSleep = false;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
