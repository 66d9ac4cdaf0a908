// The rabbit kids' bedroom (room key 7): a bunk bed with a ladder, a dinosaur and a carrot.
// Skeleton: the members the characters and the hints read; the room's own work fills in the rest.
#pragma once

#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace game {

class C_GameRebeka_BadRoom : public engine::Behaviour {
 public:
  static engine::Event<>& OnClickRebeca();
  static engine::Event<>& OnGoBed();
  // The room's controller while its scene is loaded (set when it wakes), else null.
  static C_GameRebeka_BadRoom* instance();

  engine::Vector3 m_StairsUpPeppa;
  engine::Vector3 m_PeppaGoBad;
  engine::Vector3 m_GoergeGoBad;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
