// Any bytes as a long OGG clip played from its compressed bytes: a clip or a reason, never a
// crash; voices reading it forwards, backwards and over the seam (each read a seek into the
// bytes) give samples that are safe to mix.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/mixer.h"
#include "engine/audio/stream_cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto clip = engine::detail::StreamOgg(bytes, "fuzz.ogg", error);
  if (!clip) return 0;  // refused (with a reason) or short enough to be decoded whole
  if (!clip->encoded || clip->channels < 1 || clip->frequency < 1 || clip->frames() < 1)
    __builtin_trap();
  engine::detail::Mixer mixer;
  const double frames = static_cast<double>(clip->frames());
  const struct {
    double position;
    float pitch;
  } voices[] = {{0.0, 1.0f}, {frames / 2, -1.7f}, {frames - 1, 2.9f}};
  std::uint64_t id = 1;
  for (const auto& v : voices) {
    engine::detail::VoiceCommand start;
    start.kind = engine::detail::VoiceCommand::Kind::kStart;
    start.voice = id++;
    start.clip = clip;
    start.cursor = engine::detail::StreamCursor::Open(clip->encoded);
    start.position = v.position;
    start.params.pitch = v.pitch;
    start.params.loop = true;
    mixer.Post(start);
  }
  std::vector<float> out(1024 * 2);
  for (int i = 0; i < 4; ++i) {
    mixer.Mix(out.data(), 1024);
    for (float s : out) {
      if (!(std::abs(s) <= 1.0f)) __builtin_trap();
    }
  }
  std::vector<std::shared_ptr<const engine::detail::EncodedClip>> damaged;
  mixer.TakeDamaged(damaged);
  return 0;
}
