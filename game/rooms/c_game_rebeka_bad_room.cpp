#include "game/rooms/c_game_rebeka_bad_room.h"

#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_GameRebeka_BadRoom, "custom");

namespace {
engine::Event<>& OnClickRebecaEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickRebecaEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });
engine::Ref<C_GameRebeka_BadRoom>& Current() {
  static engine::Ref<C_GameRebeka_BadRoom> current;
  return current;
}
NL_STATIC_RESET([] { Current() = {}; });
}  // namespace

engine::Event<>& C_GameRebeka_BadRoom::OnClickRebeca() { return OnClickRebecaEvent(); }
engine::Event<>& C_GameRebeka_BadRoom::OnGoBed() { return OnGoBedEvent(); }
C_GameRebeka_BadRoom* C_GameRebeka_BadRoom::instance() { return Current().get(); }

void C_GameRebeka_BadRoom::Awake() { Current() = engine::Ref<C_GameRebeka_BadRoom>(this); }

void C_GameRebeka_BadRoom::OnDestroy() {
  if (Current().get() == this) Current() = {};
}

void C_GameRebeka_BadRoom::Fields(engine::FieldVisitor& v) {
  v("m_StairsUpPeppa", m_StairsUpPeppa);
  v("m_PeppaGoBad", m_PeppaGoBad);
  v("m_GoergeGoBad", m_GoergeGoBad);
}

}  // namespace game
