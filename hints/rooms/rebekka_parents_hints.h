// The rabbit parents' bedroom (room key 6, scene badRoomRebbecaParents): its hint chain and the
// taps that strike it out.
#pragma once

#include <string>

#include "game/characters/c_char.h"
#include "game/model/c_game_item.h"
#include "hints/rooms/parents_hints.h"

namespace game {

// The rabbit parents answer to the rabbits' items and count two taps in bed.
struct RebekkaParentsRoom {
  using Parent = C_Char;
  static bool Sent(const Parent& parent) { return parent.m_inBed; }
  static constexpr GameItem kPapa = GameItem::paparebbit;
  static constexpr GameItem kMama = GameItem::mamarebbit;
  static inline const CountedTapReports kPapaReports{{0, 3}, {0, 3, 5}};
  static inline const CountedTapReports kMamaReports{{1, 4}, {1, 4, 6}};
  // Hint1, Hint2, Hint3, Hint4, Hint5, Hint4, Hint5, Hint6.
  static constexpr int32_t kChainLength = 8;
  static engine::Event<>& HintEvent();
  // The star shows in its own scene only.
  static std::string StarKey();
};

class RebekkaParentsHintsController : public ParentsHintsController<RebekkaParentsRoom> {};

class RebekkaParentsEventsHintsController
    : public ParentsEventsHintsController<RebekkaParentsRoom> {};

}  // namespace game
