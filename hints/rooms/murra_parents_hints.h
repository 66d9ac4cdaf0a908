// The bear parents' bedroom (room key 2, scene badRoomParents): its hint chain and the taps that
// strike it out. The rabbit parents' scene has the same room controller but its own pair.
#pragma once

#include <string>

#include "game/characters/c_char.h"
#include "game/model/c_game_item.h"
#include "hints/rooms/parents_hints.h"

namespace game {

// The bear parents answer to their own items and count three taps in bed.
struct MurraParentsRoom {
  using Parent = C_Char;
  static bool Sent(const Parent& parent) { return parent.m_inBed; }
  static constexpr GameItem kPapa = GameItem::papa;
  static constexpr GameItem kMama = GameItem::mama;
  static inline const CountedTapReports kPapaReports{{0, 3}, {0, 3, 5}, {0, 3, 5, 7}};
  static inline const CountedTapReports kMamaReports{{1, 4}, {1, 4, 6}, {1, 4, 6, 8}};
  // Hint1, Hint2, Hint3, Hint4, Hint5, Hint4, Hint5, Hint4, Hint5, Hint6.
  static constexpr int32_t kChainLength = 10;
  static engine::Event<>& HintEvent();
  // The star shows in its own scene only.
  static std::string StarKey();
};

class MurraParentsHintsController : public ParentsHintsController<MurraParentsRoom> {};

class MurraParentsEventsHintsController : public ParentsEventsHintsController<MurraParentsRoom> {};

}  // namespace game
