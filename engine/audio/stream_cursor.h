// One voice's reading of a streamed clip: its own decoder over the shared compressed bytes and
// a window of decoded frames around the play position. The window moves in blocks as the
// voice plays on (forwards or backwards); a jump or a loop's seam seeks the decoder, which is
// sample-exact, so a streamed clip sounds exactly like the same clip decoded whole.
//
// Made on the main thread (opening the decoder allocates); read on the mixing thread only,
// where it allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/clip_samples.h"

namespace engine::detail {

class OggStream;

class StreamCursor {
 public:
  static constexpr int kWindowFrames = 4096;

  // Null when the bytes no longer open (they did at load).
  static std::unique_ptr<StreamCursor> Open(std::shared_ptr<const EncodedClip> clip);
  ~StreamCursor();

  // Frame `i` (0 <= i < frames) of the first two channels, mono on both. `forward` says which
  // way the voice moves, so that the window is filled ahead of it. From damaged data on to the
  // clip's end the voice reads silence (the decoder's positions after a hole in the stream
  // cannot be trusted); the frames before it play as ever, after a loop's seam too.
  void Frame(int64_t i, bool forward, float& left, float& right) {
    if (i == 0) {
      left = clip_->first[0];
      right = clip_->first[1];
      return;
    }
    if (i < start_ || i >= start_ + count_) Fill(i, forward);
    const float* f = window_.data() + 2 * (i - start_);
    left = f[0];
    right = f[1];
  }
  // True once this voice found the data damaged (the first such voice of a clip).
  bool TakeDamageReport();

 private:
  explicit StreamCursor(std::shared_ptr<const EncodedClip> clip, std::unique_ptr<OggStream> s);
  void Fill(int64_t i, bool forward);
  // Decodes on from the decoder's position until the window reaches frame `until`; what cannot
  // be decoded is silence.
  void Decode(int64_t until);
  void Damaged();

  std::shared_ptr<const EncodedClip> clip_;
  std::unique_ptr<OggStream> stream_;
  std::vector<float> window_;  // kWindowFrames stereo frames, from frame start_
  int64_t start_ = 0;
  int64_t count_ = 0;
  int64_t next_ = -1;             // the frame the decoder gives next; -1: unknown, seek first
  int64_t damageAt_ = INT64_MAX;  // the first frame this voice could not decode
  bool reportDamage_ = false;
};

}  // namespace engine::detail
