// The kids' bedroom (room key 1): two bear kids, a bunk bed with a ladder, a lamp.
// Skeleton: the members the characters and the hints read; the room's own work fills in the rest.
#pragma once

#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace game {

class C_Game3_BadRoom : public engine::Behaviour {
 public:
  static engine::Event<>& OnClickMurra();
  static engine::Event<>& onGoBad();

  engine::Vector3 m_StairsUpPeppa;
  engine::Vector3 m_PeppaGoBad;
  engine::Vector3 m_GoergeGoBad;
  bool inbadG = false;
  bool inBadP = false;

  // The kids' animation events report that the upper-bunk kid / the other kid lies in bed.
  void InBadP();
  void InBadG();

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
