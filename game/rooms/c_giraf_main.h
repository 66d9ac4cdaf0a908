// The giraffe boy's and the giraffe girl's rooms (room keys 8 and 9), chosen by the active scene.
// Skeleton: the members the characters and the hints read; the room's own work fills in the rest.
#pragma once

#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace game {

class C_GirafMain : public engine::Behaviour {
 public:
  static engine::Event<>& OnClickBoy();
  static engine::Event<>& OnGoBed();
  // The room's controller while its scene is loaded (set when it wakes), else null.
  static C_GirafMain* instance();

  engine::Vector3 ms_Dest;
  engine::Ref<engine::BoxCollider> ms_BoxBed;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
