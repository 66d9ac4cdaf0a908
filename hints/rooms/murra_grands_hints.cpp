/*
 * Builds a six-step chain and reports the steps that taps on the grandparents, the couch and the
 * lamp strike out. The grandparents' reports grow with each tap once they are in bed, and step 5
 * is left to the lamp.
 */
#include "hints/rooms/murra_grands_hints.h"

#include "game/characters/c_char.h"
#include "game/rooms/c_game_living_room.h"

namespace game {

NL_REGISTER_COMPONENT(MurraGrandsHintsController, "custom");
NL_REGISTER_COMPONENT(MurraGrandsEventsHintsController, "custom");

// Hint1, Hint2, Hint3, Hint3, Hint3, Hint4.
void MurraGrandsHintsController::AddFunctionsToChain() {
  chainOfFuncts = {
      [this] { return Hint1(); }, QuietHint, QuietHint, QuietHint, QuietHint, QuietHint};
}

engine::Event<>& MurraGrandsHintsController::RoomHintEvent() const {
  return C_GameLivingRoom::OnClickRGrand();
}

void MurraGrandsEventsHintsController::ButClick(GameItem item) {
  switch (item) {
    case GameItem::gParents:
      if (mc_GrandParent && mc_GrandParent->m_inBed) {
        ReportCountedTap(m_GrandParentsTaps, {{0, 2}, {0, 2, 3}, {0, 2, 3, 4}});
      } else {
        // Starting over here means that after two taps in bed and one out of it, the next tap in
        // bed reports {0, 2} again, not {0, 2, 3, 4}.
        m_GrandParentsTaps = 0;
        PostEventTapOn(0);
      }
      break;
    case GameItem::coach:
      PostEventTapOn({0, 1});
      break;
    case GameItem::lamp:
      if (Once(m_LampReported)) PostEventTapOn(Steps(0, 5));
      break;
    default:
      break;
  }
}

void MurraGrandsEventsHintsController::Fields(engine::FieldVisitor& v) {
  v("mc_GrandParent", mc_GrandParent);
}

}  // namespace game
