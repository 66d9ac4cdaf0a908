/*
 * Builds an eight-step chain that holds the star hint twice, and reports the steps each tapped
 * item strikes out. The indexes posted by ButClick follow the order of that chain.
 */
#include "hints/rooms/rebeka_hints.h"

#include "game/rooms/c_game_rebeka_bad_room.h"

namespace game {

NL_REGISTER_COMPONENT(RebekaHintsController, "custom");
NL_REGISTER_COMPONENT(RebekaEventsHintsController, "custom");

// Hint1, Hint2, Hint3, Hint4, Hint1, Hint2, Hint5, Hint6.
void RebekaHintsController::AddFunctionsToChain() {
  // The second Hint1 sits at index 4, the step that a second tap on peppa strikes out.
  chainOfFuncts = {[this] { return Hint1(); }, QuietHint, QuietHint, QuietHint,
                   [this] { return Hint1(); }, QuietHint, QuietHint, QuietHint};
}

engine::Event<>& RebekaHintsController::RoomHintEvent() const {
  return C_GameRebeka_BadRoom::OnClickRebeca();
}

void RebekaEventsHintsController::ButClick(GameItem item) {
  switch (item) {
    case GameItem::peppa:
      // Each child has a count of its own: peppa reports 0 and then 4, georg 1 and then 5, with
      // the last repeated for later taps.
      ReportCountedTap(m_PeppaTaps, {{0}, {4}});
      break;
    case GameItem::georg:
      ReportCountedTap(m_GeorgTaps, {{1}, {5}});
      break;
    case GameItem::dino:
      PostEventTapOn(2);
      break;
    case GameItem::bear:
      PostEventTapOn(3);
      break;
    case GameItem::bedpepa:
      // This bed strikes out all but the last step, 7, which is left to the lamp.
      PostEventTapOn(Steps(0, 6));
      break;
    case GameItem::lamp:
      if (Once(m_LampReported)) PostEventTapOn(Steps(0, 7));
      break;
    default:
      break;
  }
}

}  // namespace game
