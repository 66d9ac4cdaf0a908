// The hint pair every parents' room shares: a chain that starts with the star on the room's first
// hint target and goes on with quiet hints, and the reports of the taps on the two parents, the
// bed and the lamp. A parents' room differs from the others only in the facts its `Room`
// describes (MurraParentsRoom in murra_parents_hints.h is one):
//   Parent                       the parents' character class
//   static bool Sent(const Parent&)
//                                whether that parent has been sent to bed
//   kPapa, kMama                 the items the parents answer to
//   kPapaReports, kMamaReports   the reports of the first, second, ... tap on a parent in bed
//                                (the last one for every later tap)
//   kChainLength                 the chain's length; the first lamp tap strikes out all of it
//   HintEvent()                  the room's static hint event
//   StarKey()                    the room key the star checks (empty: no star in this scene)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"

namespace game {

// The reports of the counted taps on one parent, one entry per tap.
using CountedTapReports = std::vector<std::vector<int32_t>>;

template <class Room>
class ParentsHintsController : public RoomHintsController {
 protected:
  void AddFunctionsToChain() override;
  float StarTime() const override { return 4; }
  engine::Event<>& RoomHintEvent() const override { return Room::HintEvent(); }
  std::string RoomKey() const override { return Room::StarKey(); }
};

template <class Room>
class ParentsEventsHintsController : public AEventsHintsController {
 public:
  using Parent = typename Room::Parent;

  // The parents, whose sent-to-bed flags decide what a tap on them reports (scene-set).
  engine::Ref<Parent> mc_Papa;
  engine::Ref<Parent> mc_Mama;
  int32_t m_PapaTaps = 0;
  int32_t m_MamaTaps = 0;
  bool m_LampReported = false;

  void ButClick(GameItem item) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // A parent in bed reports its counted tap; one still up reports `index` and its count starts
  // again.
  static void ReportParentTap(const engine::Ref<Parent>& parent, int32_t& taps, int32_t index,
                              const CountedTapReports& reports);
};

// Hint1, then quiet hints to the end of the chain.
template <class Room>
void ParentsHintsController<Room>::AddFunctionsToChain() {
  chainOfFuncts.assign(Room::kChainLength, QuietHint);
  chainOfFuncts[0] = [this] { return Hint1(); };
}

template <class Room>
void ParentsEventsHintsController<Room>::ButClick(GameItem item) {
  if (item == Room::kPapa) {
    ReportParentTap(mc_Papa, m_PapaTaps, 0, Room::kPapaReports);
  } else if (item == Room::kMama) {
    ReportParentTap(mc_Mama, m_MamaTaps, 1, Room::kMamaReports);
  } else if (item == GameItem::bed) {
    PostEventTapOn({0, 1, 2});
  } else if (item == GameItem::lamp) {
    if (Once(m_LampReported)) PostEventTapOn(Steps(0, Room::kChainLength - 1));
  }
}

template <class Room>
void ParentsEventsHintsController<Room>::ReportParentTap(const engine::Ref<Parent>& parent,
                                                         int32_t& taps, int32_t index,
                                                         const CountedTapReports& reports) {
  if (parent && Room::Sent(*parent)) {
    ReportCountedTap(taps, reports);
  } else {
    taps = 0;
    PostEventTapOn(index);
  }
}

template <class Room>
void ParentsEventsHintsController<Room>::Fields(engine::FieldVisitor& v) {
  v("mc_Papa", mc_Papa);
  v("mc_Mama", mc_Mama);
}

}  // namespace game
