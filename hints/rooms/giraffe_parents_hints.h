// The giraffe parents' attic (room key 10): its hint chain and the taps that strike it out.
#pragma once

#include <string>

#include "game/characters/c_giraf.h"
#include "game/model/c_game_item.h"
#include "hints/rooms/parents_hints.h"

namespace game {

// The giraffe parents count two taps in bed; the attic is a scene of its own.
struct GiraffeParentsRoom {
  using Parent = C_Giraf;
  static bool Sent(const Parent& parent) { return parent.inBed; }
  static constexpr GameItem kPapa = GameItem::papa;
  static constexpr GameItem kMama = GameItem::mama;
  static inline const CountedTapReports kPapaReports{{0, 3}, {0, 3, 5}};
  static inline const CountedTapReports kMamaReports{{1, 4}, {1, 4, 6}};
  // Hint1, Hint2, Hint3, Hint4, Hint5, Hint4, Hint5, Hint6.
  static constexpr int32_t kChainLength = 8;
  static engine::Event<>& HintEvent();
  static std::string StarKey() { return "GirafParents_BadRoom"; }
};

class GiraffeParentsHintsController : public ParentsHintsController<GiraffeParentsRoom> {};

class GiraffeParentsEventsHintsController
    : public ParentsEventsHintsController<GiraffeParentsRoom> {};

}  // namespace game
