#include "game/rooms/c_game_living_room.h"

#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_GameLivingRoom, "custom");

namespace {
engine::Event<>& OnClickRGrandEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickRGrandEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });
}  // namespace

engine::Event<>& C_GameLivingRoom::OnClickRGrand() { return OnClickRGrandEvent(); }
engine::Event<>& C_GameLivingRoom::OnGoBed() { return OnGoBedEvent(); }

void C_GameLivingRoom::Fields(engine::FieldVisitor& v) { v("ms_TvOff", ms_TvOff); }

}  // namespace game
