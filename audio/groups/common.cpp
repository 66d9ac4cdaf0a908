/*
 * Each question casts the group to its integer index and asks the container found there, so
 * answers follow the container's current state.
 */
#include "audio/groups/common.h"

#include "audio/groups/audio_groups.h"

namespace Kedo::Audio {

namespace {
AudioStreamContainer& Group(StreamGroup group) { return AudioGroups::Get(static_cast<int>(group)); }
}  // namespace

bool Common::IsMusicLikeGroup(StreamGroup group) { return Group(group).IsMusicLike(); }

// VOICE, when not music-like, reports FX's mute.
bool Common::IsGroupSettingsMuted(StreamGroup group) {
  return Group(IsMusicLikeGroup(group) ? StreamGroup::MUSIC : StreamGroup::FX).IsMuted();
}

float Common::GetGroupVolume(StreamGroup group) { return Group(group).Volume(); }

bool Common::IsSoloGroup(StreamGroup group) { return Group(group).Solo(); }

}  // namespace Kedo::Audio
