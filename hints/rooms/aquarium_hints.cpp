/*
 * Builds the aquarium's four-step chain and turns taps on its items into reports of the steps they
 * strike out. The star answers to the fish event, while the reports are posted from ButClick.
 */
#include "hints/rooms/aquarium_hints.h"

#include "game/rooms/c_game_fish.h"

namespace game {

NL_REGISTER_COMPONENT(AquariumHintsController, "custom");
NL_REGISTER_COMPONENT(AquariumEventsHintsController, "custom");

// With isClick left alone and Tapped false, a nonzero room preference is what keeps Hint1 from
// showing the star again.
void AquariumHintsController::HideStar() {
  if (star) star->SetActive(false);
}

// Hint1, Hint2, Hint4, Hint3: only the first shows anything.
void AquariumHintsController::AddFunctionsToChain() {
  chainOfFuncts = {[this] { return Hint1(); }, QuietHint, QuietHint, QuietHint};
}

engine::Event<>& AquariumHintsController::RoomHintEvent() const {
  return C_GameFish::OnClickFish();
}

void AquariumEventsHintsController::ButClick(GameItem item) {
  switch (item) {
    case GameItem::fish:
      // The first fish tap reports step 0, the second and later ones step 2.
      ReportCountedTap(m_FishTaps, {{0}, {2}});
      break;
    case GameItem::food:
      PostEventTapOn(1);
      break;
    case GameItem::lamp:
      if (Once(m_LampReported)) PostEventTapOn({0, 1, 2});
      break;
    default:
      break;
  }
}

}  // namespace game
