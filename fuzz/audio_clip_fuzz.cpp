// Any bytes as a sound file: the decoder gives samples or a reason, never a crash, and what it
// gives is safe to mix.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto clip = engine::detail::DecodeAudio(bytes, error);
  if (!clip) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (clip->channels < 1 || clip->frequency < 1 || clip->frames() < 1) __builtin_trap();
  for (float s : clip->interleaved) {
    if (!std::isfinite(s)) __builtin_trap();
  }
  // A little of it through the mixer, at an odd pitch, looping.
  engine::detail::Mixer mixer;
  engine::detail::VoiceCommand start;
  start.kind = engine::detail::VoiceCommand::Kind::kStart;
  start.voice = 1;
  start.clip = clip;
  start.params.pitch = -1.7f;
  start.params.loop = true;
  start.position = static_cast<double>(clip->frames());
  mixer.Post(start);
  std::vector<float> out(256 * 2);
  mixer.Mix(out.data(), 256);
  for (float s : out) {
    if (!(std::abs(s) <= 1.0f)) __builtin_trap();
  }
  return 0;
}
