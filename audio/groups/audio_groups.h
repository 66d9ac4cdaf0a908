// The configured audio groups: one stream container per element of the project settings'
// audio_groups, in that order, so the array index is the group index. The audio facade creates
// them at its start-up and addresses every group through here; they live for the whole run.
#pragma once

#include <memory>
#include <vector>

#include "audio/groups/audio_stream_container.h"
#include "foundation/settings/settings_types.h"

namespace Kedo::Audio {

class AudioGroups {
 public:
  // Creates the groups of the project settings, once; later calls keep the existing groups.
  static void Create();
  static void Create(const std::vector<AudioGroupSettings>& settings);
  static bool created();
  // The group of that index; an index outside the configured groups is the caller's error
  // (ArgumentOutOfRangeException).
  static AudioStreamContainer& Get(int index);
  static int Count();
  static const std::vector<std::unique_ptr<AudioStreamContainer>>& groups();
};

}  // namespace Kedo::Audio
