// The aquarium (room key 3): its hint chain and the taps that strike it out. Its star hides
// without marking the room as tapped, so a food tap leaves the first hint to come back.
#pragma once

#include <cstdint>

#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"

namespace game {

class AquariumHintsController : public RoomHintsController {
 public:
  void HideStar() override;

 protected:
  void AddFunctionsToChain() override;
  float StarTime() const override { return 2; }
  engine::Event<>& RoomHintEvent() const override;
  std::string RoomKey() const override { return "Fish_BadRoom"; }
  bool Tapped() const override { return false; }
};

class AquariumEventsHintsController : public AEventsHintsController {
 public:
  int32_t m_FishTaps = 0;
  bool m_LampReported = false;

  void ButClick(GameItem item) override;
};

}  // namespace game
