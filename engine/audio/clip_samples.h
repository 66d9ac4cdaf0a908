// Decoded sound as the mixer reads it: interleaved float samples at the file's own rate.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

struct ClipSamples {
  std::vector<float> interleaved;  // frames × channels values in -1..1
  int channels = 1;
  int frequency = 48000;

  int64_t frames() const {
    return channels > 0 ? static_cast<int64_t>(interleaved.size()) / channels : 0;
  }
};

using ClipData = std::shared_ptr<const ClipSamples>;

}  // namespace engine::detail
