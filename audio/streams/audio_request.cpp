#include "audio/streams/audio_request.h"

#include <cmath>

#include "platform/time.h"

namespace Kedo::Audio {

bool AudioRequest::IsSingleClip() const {
  return audio_clips.size() <= 1 && repeats <= 1 && !(intervals && !intervals->empty());
}

float AudioRequest::CalculateFullLength() const {
  if (audio_clips.empty()) return 0.1f;
  const auto pauseBefore = [this](size_t index) {
    return intervals && index < intervals->size() ? (*intervals)[index] : 0.0f;
  };
  // The watch of a clip's end notices it one frame late; real frames, since pauses of sounds
  // that ignore the listener pause also run on real time.
  const float frame = engine::Time::unscaledDeltaTime();
  float length = 0.1f;
  float pauses = 0.0f;
  for (size_t i = 0; i < audio_clips.size(); ++i) {
    pauses += pauseBefore(i);
    const engine::AudioClip* clip = audio_clips[i].get();
    if (!clip) continue;
    length += pauses + clip->length() / std::fabs(pitch) + frame;
    pauses = 0.0f;
  }
  return length + pauses;
}

}  // namespace Kedo::Audio
