/*
 * Checks that the scene has a sound list and that the index lies inside it before playing: with 5
 * entries, 0 to 4 play while -1 and 5 warn.
 */
#include "game/characters/room_sound.h"

#include <string>

#include "game/model/c_audio_inv.h"
#include "platform/log.h"

namespace game {

void PlayRoomSound(int index) {
  C_AudioInv* list = C_AudioInv::Instance();
  if (!list) {
    engine::Debug::LogWarning("No sound list in this scene for entry " + std::to_string(index));
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= list->ml_Sounds_.size()) {
    engine::Debug::LogWarning("The sound list has no entry " + std::to_string(index));
    return;
  }
  list->f_PLaySound(index);
}

}  // namespace game
