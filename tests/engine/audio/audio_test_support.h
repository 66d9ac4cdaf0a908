// Shared bits of the audio tests: the generated test sounds and clips made in code.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio.h"

namespace engine::audio_test {

// 1 s, 440 Hz, mono, 48 kHz, amplitude 0.5 (made by tools/sound_generator).
inline AudioClip* Tone440() { return Resources::Load<AudioClip>("Sounds/Generated/tone_440"); }

struct ClipDeleter {
  void operator()(AudioClip* clip) const { Object::DestroyImmediate(clip); }
};
using OwnedClip = std::unique_ptr<AudioClip, ClipDeleter>;

// A constant level is easy to find again in a mix.
inline OwnedClip Constant(float level, double seconds, int frequency, int channels = 1) {
  const auto frames = static_cast<size_t>(std::lround(seconds * frequency));
  return OwnedClip(AudioClip::Create(
      "constant", std::vector<float>(frames * static_cast<size_t>(channels), level), channels,
      frequency));
}

inline AudioSource* MakeSource(AudioClip* clip) {
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->SetClip(clip);
  return source;
}

}  // namespace engine::audio_test
