#include "hints/rooms/murra_parents_hints.h"

#include "game/characters/c_char.h"
#include "game/rooms/c_main_game4.h"
#include "platform/scene.h"

namespace game {

NL_REGISTER_COMPONENT(MurraParentsHintsController, "custom");
NL_REGISTER_COMPONENT(MurraParentsEventsHintsController, "custom");

namespace {

bool Sent(const engine::Ref<C_Char>& parent) { return parent && parent->m_inBed; }

}  // namespace

// Hint1, Hint2, Hint3, Hint4, Hint5, Hint4, Hint5, Hint4, Hint5, Hint6.
void MurraParentsHintsController::AddFunctionsToChain() {
  chainOfFuncts = {[this] { return Hint1(); },
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint};
}

engine::Event<>& MurraParentsHintsController::RoomHintEvent() const {
  return C_MainGame4::OnClickPapa();
}

std::string MurraParentsHintsController::RoomKey() const {
  return engine::SceneManager::GetActiveScene().name() == "badRoomParents" ? "badRoomParents" : "";
}

void MurraParentsEventsHintsController::ButClick(GameItem item) {
  switch (item) {
    case GameItem::papa:
      if (Sent(mc_Papa)) {
        ReportCountedTap(m_PapaTaps, {{0, 3}, {0, 3, 5}, {0, 3, 5, 7}});
      } else {
        m_PapaTaps = 0;
        PostEventTapOn(0);
      }
      break;
    case GameItem::mama:
      if (Sent(mc_Mama)) {
        ReportCountedTap(m_MamaTaps, {{1, 4}, {1, 4, 6}, {1, 4, 6, 8}});
      } else {
        m_MamaTaps = 0;
        PostEventTapOn(1);
      }
      break;
    case GameItem::bed:
      PostEventTapOn({0, 1, 2});
      break;
    case GameItem::lamp:
      if (Once(m_LampReported)) PostEventTapOn(Steps(0, 9));
      break;
    default:
      break;
  }
}

void MurraParentsEventsHintsController::Fields(engine::FieldVisitor& v) {
  v("mc_Papa", mc_Papa);
  v("mc_Mama", mc_Mama);
}

}  // namespace game
