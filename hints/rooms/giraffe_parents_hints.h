// The giraffe parents' attic (room key 10): its hint chain and the taps that strike it out.
#pragma once

#include <cstdint>

#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"

namespace game {

class C_Giraf;

class GiraffeParentsHintsController : public RoomHintsController {
 protected:
  void AddFunctionsToChain() override;
  float StarTime() const override { return 4; }
  engine::Event<>& RoomHintEvent() const override;
  std::string RoomKey() const override { return "GirafParents_BadRoom"; }
};

class GiraffeParentsEventsHintsController : public AEventsHintsController {
 public:
  // The parents, whose sent-to-bed flags decide what a tap on them reports (scene-set).
  engine::Ref<C_Giraf> mc_Papa;
  engine::Ref<C_Giraf> mc_Mama;
  int32_t m_PapaTaps = 0;
  int32_t m_MamaTaps = 0;
  bool m_LampReported = false;

  void ButClick(GameItem item) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
