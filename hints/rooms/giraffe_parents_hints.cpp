#include "hints/rooms/giraffe_parents_hints.h"

#include "game/characters/c_giraf.h"
#include "game/rooms/c_giraf_parents.h"

namespace game {

NL_REGISTER_COMPONENT(GiraffeParentsHintsController, "custom");
NL_REGISTER_COMPONENT(GiraffeParentsEventsHintsController, "custom");

namespace {

bool Sent(const engine::Ref<C_Giraf>& giraffe) { return giraffe && giraffe->inBed; }

}  // namespace

// Hint1, Hint2, Hint3, Hint4, Hint5, Hint4, Hint5, Hint6.
void GiraffeParentsHintsController::AddFunctionsToChain() {
  chainOfFuncts = {[this] { return Hint1(); },
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint,
                   QuietHint};
}

engine::Event<>& GiraffeParentsHintsController::RoomHintEvent() const {
  return C_GirafPArents::OnClickDad();
}

void GiraffeParentsEventsHintsController::ButClick(GameItem item) {
  switch (item) {
    case GameItem::papa:
      if (Sent(mc_Papa)) {
        ReportCountedTap(m_PapaTaps, {{0, 3}, {0, 3, 5}});
      } else {
        m_PapaTaps = 0;
        PostEventTapOn(0);
      }
      break;
    case GameItem::mama:
      if (Sent(mc_Mama)) {
        ReportCountedTap(m_MamaTaps, {{1, 4}, {1, 4, 6}});
      } else {
        m_MamaTaps = 0;
        PostEventTapOn(1);
      }
      break;
    case GameItem::bed:
      PostEventTapOn({0, 1, 2});
      break;
    case GameItem::lamp:
      if (Once(m_LampReported)) PostEventTapOn(Steps(0, 7));
      break;
    default:
      break;
  }
}

void GiraffeParentsEventsHintsController::Fields(engine::FieldVisitor& v) {
  v("mc_Papa", mc_Papa);
  v("mc_Mama", mc_Mama);
}

}  // namespace game
