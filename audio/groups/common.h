// The game's questions about its audio groups, by StreamGroup.
#pragma once

#include "audio/groups/stream_group.h"

namespace Kedo::Audio {

class Common {
 public:
  static bool IsMusicLikeGroup(StreamGroup group);
  // The MUSIC group's mute for a music-like group, else the FX group's mute.
  static bool IsGroupSettingsMuted(StreamGroup group);
  static float GetGroupVolume(StreamGroup group);
  static bool IsSoloGroup(StreamGroup group);
};

}  // namespace Kedo::Audio
