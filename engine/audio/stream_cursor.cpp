#include "engine/audio/stream_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/ogg_stream.h"

namespace engine::detail {
namespace {

// Going on from where the decoder stands is cheaper than a seek for a skip this short (a
// voice faster than the mix skips a few frames between two reads).
constexpr int64_t kLongestSkip = 64;

float Finite(float s) { return std::isfinite(s) ? s : 0.0f; }

}  // namespace

std::unique_ptr<StreamCursor> StreamCursor::Open(std::shared_ptr<const EncodedClip> clip) {
  std::string error;
  std::unique_ptr<OggStream> stream = OggStream::Open(clip->bytes, error);
  if (!stream || stream->channels() != clip->channels) return nullptr;
  return std::unique_ptr<StreamCursor>(new StreamCursor(std::move(clip), std::move(stream)));
}

StreamCursor::StreamCursor(std::shared_ptr<const EncodedClip> clip, std::unique_ptr<OggStream> s)
    : clip_(std::move(clip)),
      stream_(std::move(s)),
      window_(static_cast<size_t>(kWindowFrames) * 2),
      next_(0) {}

StreamCursor::~StreamCursor() = default;

bool StreamCursor::TakeDamageReport() {
  const bool report = reportDamage_;
  reportDamage_ = false;
  return report;
}

void StreamCursor::Damaged() {
  // Where the decoder stood: what follows is silence for this voice.
  if (next_ >= 0) damageAt_ = std::min(damageAt_, next_);
  next_ = -1;
  if (!clip_->damageFound.exchange(true, std::memory_order_relaxed)) reportDamage_ = true;
}

void StreamCursor::Fill(int64_t i, bool forward) {
  // The window keeps the neighbour that the interpolation reads with `i` (i - 1 going forwards,
  // i + 1 going backwards), so a slow voice never asks for a frame that just left it.
  const int64_t from = std::max<int64_t>(0, forward ? i - 1 : i + 2 - kWindowFrames);
  const int64_t end = std::min(clip_->frames, from + kWindowFrames);
  const bool onward =
      next_ >= 0 && next_ == start_ + count_ && from >= start_ && from <= next_ + kLongestSkip;
  if (onward && from < next_) {
    const int64_t keep = next_ - from;
    std::memmove(window_.data(), window_.data() + 2 * (from - start_),
                 sizeof(float) * static_cast<size_t>(2 * keep));
    start_ = from;
    count_ = keep;
    Decode(end);
    return;
  }
  start_ = from;
  count_ = 0;
  if (onward || from >= damageAt_) {
    Decode(end);
    return;
  }
  if (stream_->Seek(from)) {
    next_ = from;
  } else {
    Damaged();
  }
  Decode(end);
}

void StreamCursor::Decode(int64_t until) {
  const int right = clip_->channels > 1 ? 1 : 0;
  // Frames between the decoder and the window's end, decoded and passed over.
  int64_t skip = next_ >= 0 ? std::max<int64_t>(0, start_ + count_ - next_) : 0;
  const int64_t decodable = std::min(until, damageAt_);
  while (next_ >= 0 && start_ + count_ < decodable) {
    const int64_t wanted = decodable - (start_ + count_) + skip;
    float** pcm = nullptr;
    const char* error = nullptr;
    const long got =
        stream_->Next(pcm, static_cast<int>(std::min<int64_t>(wanted, kWindowFrames)), error);
    if (got < 0) {
      Damaged();
      break;
    }
    if (got == 0) {  // the stream ended before its declared length
      next_ = -1;
      break;
    }
    next_ += got;
    long k = 0;
    if (skip > 0) {
      k = static_cast<long>(std::min<int64_t>(got, skip));
      skip -= k;
    }
    for (; k < got && start_ + count_ < decodable; ++k) {
      float* f = window_.data() + 2 * count_;
      f[0] = Finite(pcm[0][k]);
      f[1] = Finite(pcm[right][k]);
      ++count_;
    }
  }
  // What could not be decoded is silence.
  for (; start_ + count_ < until; ++count_) {
    window_[static_cast<size_t>(2 * count_)] = 0.0f;
    window_[static_cast<size_t>(2 * count_ + 1)] = 0.0f;
  }
}

}  // namespace engine::detail
