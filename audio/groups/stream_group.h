// The audio groups the game names. A group is an index into the configured groups; these are
// the first three of them, in the order of the project settings.
#pragma once

#include <cstdint>

#include "platform/objects/enum_names.h"

namespace Kedo::Audio {

enum class StreamGroup : int32_t {
  FX = 0,
  VOICE = 1,
  MUSIC = 2,
};

}  // namespace Kedo::Audio

NL_ENUM_NAMES(Kedo::Audio::StreamGroup, FX, VOICE, MUSIC);
