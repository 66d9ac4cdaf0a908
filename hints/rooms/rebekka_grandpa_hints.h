// The rabbit grandpa's lighthouse (room key 5): its hint chain and the taps that strike it out.
#pragma once

#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"

namespace game {

class RebekkaGrandpaHintsController : public RoomHintsController {
 protected:
  void AddFunctionsToChain() override;
  float StarTime() const override { return 4; }
  engine::Event<>& RoomHintEvent() const override;
  std::string RoomKey() const override { return "C_RGrand_BadRoom"; }
};

class RebekkaGrandpaEventsHintsController : public AEventsHintsController {
 public:
  bool m_LampReported = false;

  void ButClick(GameItem item) override;
};

}  // namespace game
