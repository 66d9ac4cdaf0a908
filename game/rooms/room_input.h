// The per-frame input every room shares: while a scene change runs the room ignores the key and
// taps (the loader owns the next scene); the back key goes home without finishing; behind the
// pause panel the room takes no taps (the tap that resumes is not meant for the room); a press
// latches the "GameItem" under the pointer (a 3D ray from the main camera); the release hands
// the latched item's kind to the room, wherever the pointer is then.
#pragma once

#include <optional>

#include "game/model/c_game_item.h"
#include "platform/objects.h"

namespace game {

// What sets one room's input apart from the others'.
struct RoomInputRules {
  // The longest pick ray, in world units.
  float pickDistance = 500.0f;
  // Engine log lines written when a press latches an item and when its release acts; none when
  // null.
  const char* latchedLine = nullptr;
  const char* releasedLine = nullptr;
};

// This frame's input, as the room is to act on it.
struct RoomInputFrame {
  // False when a guard ended the frame's input (a scene change under way, the back key, the
  // pause panel): the room does nothing more this frame that depends on it.
  bool goesOn = false;
  // The kind of the item whose tap ended this frame, if any.
  std::optional<GameItem> tapped;
};

class RoomInput {
 public:
  RoomInput() = delete;

  // Runs this frame's steps with the room's latch.
  static RoomInputFrame Poll(engine::Ref<C_GameItem>& latched, const RoomInputRules& rules = {});
};

}  // namespace game
