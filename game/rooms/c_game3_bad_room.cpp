#include "game/rooms/c_game3_bad_room.h"

#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_Game3_BadRoom, "custom");

namespace {
engine::Event<>& OnClickMurraEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickMurraEvent().Clear(); });
engine::Event<>& onGoBadEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { onGoBadEvent().Clear(); });
}  // namespace

engine::Event<>& C_Game3_BadRoom::OnClickMurra() { return OnClickMurraEvent(); }
engine::Event<>& C_Game3_BadRoom::onGoBad() { return onGoBadEvent(); }

void C_Game3_BadRoom::Fields(engine::FieldVisitor& v) {
  v("m_StairsUpPeppa", m_StairsUpPeppa);
  v("m_PeppaGoBad", m_PeppaGoBad);
  v("m_GoergeGoBad", m_GoergeGoBad);
  v("inbadG", inbadG);
  v("inBadP", inBadP);
}

void C_Game3_BadRoom::InBadP() { inBadP = true; }
void C_Game3_BadRoom::InBadG() { inbadG = true; }

}  // namespace game
