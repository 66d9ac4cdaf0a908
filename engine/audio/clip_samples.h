// Sound as the mixer reads it: interleaved float samples at the file's own rate, or, for a
// streamed clip, the compressed file that each voice decodes as it plays.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

// A long OGG Vorbis clip kept as its file's bytes. Shared read-only by every voice that plays
// it; each voice has its own decoder (StreamCursor).
struct EncodedClip {
  std::string bytes;  // the whole file
  std::string file;   // for the error line
  int channels = 1;
  int frequency = 48000;
  int64_t frames = 0;  // as the stream declares it
  // The first frame's first two channels (mono: the same value twice): a loop's seam reads it
  // while the voice's window still holds the clip's end.
  std::array<float, 2> first{};
  // Set by the first voice that finds the data damaged, so the clip is reported once.
  mutable std::atomic<bool> damageFound{false};
};

struct ClipSamples {
  std::vector<float> interleaved;  // frames × channels values in -1..1; empty when streamed
  int channels = 1;
  int frequency = 48000;
  std::shared_ptr<const EncodedClip> encoded;  // set for a streamed clip

  int64_t frames() const {
    if (encoded) return encoded->frames;
    return channels > 0 ? static_cast<int64_t>(interleaved.size()) / channels : 0;
  }
};

using ClipData = std::shared_ptr<const ClipSamples>;

}  // namespace engine::detail
