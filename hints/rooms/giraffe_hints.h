// The giraffe boy's and the giraffe girl's rooms (room keys 8 and 9): their hint chain and the
// taps that strike it out. The star checks the key of the scene it is in.
#pragma once

#include <cstdint>

#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"

namespace game {

class C_Giraf;

class GiraffeHintsController : public RoomHintsController {
 protected:
  void AddFunctionsToChain() override;
  float StarTime() const override { return 4; }
  engine::Event<>& RoomHintEvent() const override;
  std::string RoomKey() const override;
};

class GiraffeEventsHintsController : public AEventsHintsController {
 public:
  // The room's giraffe, whose sent-to-bed flag decides what a tap on it reports (scene-set).
  engine::Ref<C_Giraf> mc_Giraf;
  int32_t m_GiraffeTaps = 0;
  bool m_LampReported = false;

  void ButClick(GameItem item) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
