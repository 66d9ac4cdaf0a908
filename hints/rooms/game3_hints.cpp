/*
 * Sets up a seven-step chain with the star at its head and maps each tapped item to the steps it
 * strikes out. The step numbers posted by ButClick are indexes into that chain, so the two must
 * change together.
 */
#include "hints/rooms/game3_hints.h"

#include "game/rooms/c_game3_bad_room.h"

namespace game {

NL_REGISTER_COMPONENT(Game3HintsController, "custom");
NL_REGISTER_COMPONENT(Game3EventsHintsController, "custom");

void Game3HintsController::AddFunctionsToChain() {
  chainOfFuncts = {
      [this] { return Hint1(); }, QuietHint, QuietHint, QuietHint, QuietHint, QuietHint, QuietHint};
}

engine::Event<>& Game3HintsController::RoomHintEvent() const {
  return C_Game3_BadRoom::OnClickMurra();
}

void Game3EventsHintsController::ButClick(GameItem item) {
  switch (item) {
    case GameItem::peppa:
      PostEventTapOn(0);
      break;
    case GameItem::georg:
      PostEventTapOn(1);
      break;
    case GameItem::dino:
      PostEventTapOn(2);
      break;
    case GameItem::bear:
      PostEventTapOn(3);
      break;
    case GameItem::bedpepa:
      // The two beds split steps 0 to 5 between them, each covering its own child's step (0 or 1);
      // step 6 is left to the lamp.
      PostEventTapOn({0, 3, 5});
      break;
    case GameItem::bedgeorge:
      PostEventTapOn({1, 2, 4});
      break;
    case GameItem::lamp:
      // Steps includes both ends, so this covers all seven entries.
      if (Once(m_LampReported)) PostEventTapOn(Steps(0, 6));
      break;
    default:
      break;
  }
}

}  // namespace game
