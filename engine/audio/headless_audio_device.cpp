#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace engine::detail {

void HeadlessAudioDevice::Advance(double seconds) {
  constexpr int kChunk = 1024;
  float buffer[kChunk * Mixer::kChannels];
  owedFrames_ += seconds * Mixer::kSampleRate;
  // Frame steps like 1/60 s are not whole in binary; do not lose a sample to rounding.
  auto frames = static_cast<int64_t>(std::floor(owedFrames_ + 1e-6));
  owedFrames_ -= static_cast<double>(frames);
  if (silent_ && silent_()) return;
  if (skip_ && unheard_ && unheard_()) {
    while (frames > 0) {
      const int n = frames < kChunk ? static_cast<int>(frames) : kChunk;
      skip_(n);
      frames -= n;
    }
    return;
  }
  while (frames > 0) {
    const int n = frames < kChunk ? static_cast<int>(frames) : kChunk;
    render_(buffer, n);
    frames -= n;
  }
}

}  // namespace engine::detail
