// The per-frame input of the giraffe rooms: the back key goes home without finishing; a press
// latches the "GameItem" under the pointer (a 3D ray from the main camera); the release hands
// the latched item's kind to the room, wherever the pointer is then.
#pragma once

#include <optional>

#include "game/model/c_game_item.h"
#include "platform/objects.h"

namespace game {

class GirafRoomInput {
 public:
  GirafRoomInput() = delete;

  // The longest pick ray of the rooms, in world units.
  static constexpr float kPickDistance = 500.0f;

  // Runs this frame's steps with the room's latch; the kind of the item whose tap ended this
  // frame, if any. While a scene change runs the room ignores the key and taps: the loader
  // owns the next scene.
  static std::optional<GameItem> Poll(engine::Ref<C_GameItem>& latched);
};

}  // namespace game
