/*
 * Builds a four-step chain and matches the grandpa, the phone and bandgo to its first three steps,
 * one each. These taps keep no count, so a repeated tap posts the same step again.
 */
#include "hints/rooms/rebekka_grandpa_hints.h"

#include "game/rooms/c_r_grand.h"

namespace game {

NL_REGISTER_COMPONENT(RebekkaGrandpaHintsController, "custom");
NL_REGISTER_COMPONENT(RebekkaGrandpaEventsHintsController, "custom");

void RebekkaGrandpaHintsController::AddFunctionsToChain() {
  chainOfFuncts = {[this] { return Hint1(); }, QuietHint, QuietHint, QuietHint};
}

engine::Event<>& RebekkaGrandpaHintsController::RoomHintEvent() const {
  return C_RGrand::OnClickRGrand();
}

void RebekkaGrandpaEventsHintsController::ButClick(GameItem item) {
  switch (item) {
    case GameItem::gradyrabit:
      PostEventTapOn(0);
      break;
    case GameItem::phone:
      PostEventTapOn(1);
      break;
    case GameItem::bandgo:
      PostEventTapOn(2);
      break;
    case GameItem::lamp:
      // The lamp covers the whole chain, and is the one item here that reaches step 3.
      if (Once(m_LampReported)) PostEventTapOn({0, 1, 2, 3});
      break;
    default:
      break;
  }
}

}  // namespace game
