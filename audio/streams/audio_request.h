// What a stream needs to play one sound request: the clips and how to play them. The audio
// facade's request builder fills one in and hands it to the chosen stream.
#pragma once

#include <optional>
#include <vector>

#include "platform/audio.h"
#include "platform/delegate.h"

namespace Kedo::Audio {

struct AudioRequest {
  using Action = engine::Delegate<void()>;

  std::vector<engine::Ref<engine::AudioClip>> audio_clips;  // one = single sound, more = sequence
  bool loop = false;                                        // a single sound loops
  int repeats = 0;      // 0 or 1 = once, n >= 2 = n times, negative = endless
  float volume = 1.0f;  // the stream's own volume
  float pitch = 1.0f;   // the stream's own pitch
  int stream_group_id = 0;
  bool duplicates_allowed = true;
  bool ignore_pause = false;                    // plays through the listener pause
  bool managed_call_stop = true;                // watch a single sound's end and complete it
  float start_time = 0.0f;                      // start offset of a single sound, seconds
  std::optional<std::vector<float>> intervals;  // intervals[i] = pause before clip i
  engine::Ref<engine::AudioMixerGroup> mixer_group;
  std::vector<Action> complete_action;
  std::vector<Action> stop_action;

  // True when a stream plays it as one clip: at most one clip and one pass, no pauses.
  bool IsSingleClip() const;
  // One pass of the sequence in seconds: 0.1 plus, per existing clip, the pauses since the
  // previous existing clip, its length at the request's pitch and one frame; plus the pauses
  // after the last existing clip within the clip count. 0.1 without clips.
  float CalculateFullLength() const;
};

}  // namespace Kedo::Audio
