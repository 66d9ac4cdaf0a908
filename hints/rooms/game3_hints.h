// The kids' bedroom (room key 1): its hint chain and the taps that strike it out.
#pragma once

#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"

namespace game {

class Game3HintsController : public RoomHintsController {
 protected:
  void AddFunctionsToChain() override;
  float StarTime() const override { return 2; }
  engine::Event<>& RoomHintEvent() const override;
  std::string RoomKey() const override { return "BadRoom"; }
};

class Game3EventsHintsController : public AEventsHintsController {
 public:
  // Only the first lamp tap of a visit reports.
  bool m_LampReported = false;

  void ButClick(GameItem item) override;
};

}  // namespace game
