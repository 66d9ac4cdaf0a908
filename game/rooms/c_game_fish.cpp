#include "game/rooms/c_game_fish.h"

#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_GameFish, "custom");

namespace {
engine::Event<>& OnClickFishEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickFishEvent().Clear(); });
}  // namespace

engine::Event<>& C_GameFish::OnClickFish() { return OnClickFishEvent(); }

void C_GameFish::Fields(engine::FieldVisitor& v) { v("m_TimeToSleep", m_TimeToSleep); }

}  // namespace game
