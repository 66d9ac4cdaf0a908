// The grandparents' living room (room key 4): its hint chain and the taps that strike it out.
#pragma once

#include <cstdint>

#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"

namespace game {

class C_Char;

class MurraGrandsHintsController : public RoomHintsController {
 protected:
  void AddFunctionsToChain() override;
  float StarTime() const override { return 4; }
  engine::Event<>& RoomHintEvent() const override;
  std::string RoomKey() const override { return "MurraGrand_BadRoom"; }
};

class MurraGrandsEventsHintsController : public AEventsHintsController {
 public:
  // A grandparent: sent to the couch, the grandparents' taps report the channel steps
  // (scene-set; both go to the couch together).
  engine::Ref<C_Char> mc_GrandParent;
  int32_t m_GrandParentsTaps = 0;
  bool m_LampReported = false;

  void ButClick(GameItem item) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
