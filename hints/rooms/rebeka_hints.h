// The rabbit kids' bedroom (room key 7): its hint chain and the taps that strike it out.
#pragma once

#include <cstdint>

#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"

namespace game {

class RebekaHintsController : public RoomHintsController {
 protected:
  void AddFunctionsToChain() override;
  float StarTime() const override { return 4; }
  engine::Event<>& RoomHintEvent() const override;
  std::string RoomKey() const override { return "Rebeka_BadRoom"; }
};

class RebekaEventsHintsController : public AEventsHintsController {
 public:
  int32_t m_PeppaTaps = 0;
  int32_t m_GeorgTaps = 0;
  bool m_LampReported = false;

  void ButClick(GameItem item) override;
};

}  // namespace game
