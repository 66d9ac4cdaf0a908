/*
 * Builds one chain for both giraffe rooms, picks the preference key by the active scene, and
 * reports the steps struck out by each tap. What a tap on the giraffe reports depends on its inBed
 * flag and, while it is up, on the number of taps so far.
 */
#include "hints/rooms/giraffe_hints.h"

#include "game/characters/c_giraf.h"
#include "game/rooms/c_giraf_main.h"
#include "platform/scene.h"

namespace game {

NL_REGISTER_COMPONENT(GiraffeHintsController, "custom");
NL_REGISTER_COMPONENT(GiraffeEventsHintsController, "custom");

// Hint1, Hint2, Hint3, Hint1, Hint4, Hint5, Hint6.
void GiraffeHintsController::AddFunctionsToChain() {
  // Once a counted tap or the 4 s hide has set isClick, the second Hint1, at index 3, shows
  // nothing.
  chainOfFuncts = {[this] { return Hint1(); },
                   QuietHint,
                   QuietHint,
                   [this] { return Hint1(); },
                   QuietHint,
                   QuietHint,
                   QuietHint};
}

engine::Event<>& GiraffeHintsController::RoomHintEvent() const { return C_GirafMain::OnClickBoy(); }

std::string GiraffeHintsController::RoomKey() const {
  // Every scene name other than the girl's falls to the boy's key.
  return engine::SceneManager::GetActiveScene().name() == "GiraffGirlRoom" ? "GiraffGirl_BadRoom"
                                                                           : "GiraffBoy_BadRoom";
}

void GiraffeEventsHintsController::ButClick(GameItem item) {
  switch (item) {
    case GameItem::georg:
      // With no giraffe set, the tap counts as one on a giraffe still up: first {0}, then {0, 3}
      // from the second tap on. Taps in bed leave that count unchanged.
      if (mc_Giraf && mc_Giraf->inBed)
        PostEventTapOn({0, 3, 5});
      else
        ReportCountedTap(m_GiraffeTaps, {{0}, {0, 3}});
      break;
    case GameItem::dino:
      PostEventTapOn(2);
      break;
    case GameItem::bear:
      PostEventTapOn(1);
      break;
    case GameItem::bedgeorge:
      PostEventTapOn(Steps(0, 4));
      break;
    case GameItem::lamp:
      if (Once(m_LampReported)) PostEventTapOn(Steps(0, 6));
      break;
    default:
      break;
  }
}

void GiraffeEventsHintsController::Fields(engine::FieldVisitor& v) { v("mc_Giraf", mc_Giraf); }

}  // namespace game
