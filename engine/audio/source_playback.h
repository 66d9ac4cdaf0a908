// What a source is playing, as the main thread sees it: positions advanced by the frame clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/clip_samples.h"

namespace engine::detail {

struct Playback {
  uint64_t voice = 0;  // the mixer's voice for this sound
  ClipData clip;
  double position = 0.0;  // in sample frames of the clip
  float volumeScale = 1.0f;
};

struct SourcePlayback {
  std::optional<Playback> main;  // the source's own clip, playing or paused
  std::vector<Playback> oneShots;
  bool paused = false;
  double stoppedPosition = 0.0;  // where the next Play starts, set while stopped
  bool listed = false;           // in the system's list of sources with something to advance
};

}  // namespace engine::detail
