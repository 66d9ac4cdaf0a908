// The rabbit parents' bedroom (room key 6, scene badRoomRebbecaParents): its hint chain and the
// taps that strike it out.
#pragma once

#include <cstdint>

#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"

namespace game {

class C_Char;

class RebekkaParentsHintsController : public RoomHintsController {
 protected:
  void AddFunctionsToChain() override;
  float StarTime() const override { return 4; }
  engine::Event<>& RoomHintEvent() const override;
  // The star shows in its own scene only.
  std::string RoomKey() const override;
};

class RebekkaParentsEventsHintsController : public AEventsHintsController {
 public:
  // The parents, whose sent-to-bed flags decide what a tap on them reports (scene-set).
  engine::Ref<C_Char> mc_Papa;
  engine::Ref<C_Char> mc_Mama;
  int32_t m_PapaTaps = 0;
  int32_t m_MamaTaps = 0;
  bool m_LampReported = false;

  void ButClick(GameItem item) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
