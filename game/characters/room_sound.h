// Plays one entry of the room's sound list (C_AudioInv), for the characters' clip events.
#pragma once

namespace game {

// A room without a list, or an entry it does not have, is a warning, not a failure: the clip
// goes on playing.
void PlayRoomSound(int index);

}  // namespace game
