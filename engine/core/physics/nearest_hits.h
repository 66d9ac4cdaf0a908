// Keeping the nearest hits of a cast in a caller's buffer, without allocating.
#pragma once

#include <span>

namespace engine::detail {

// Holds the nearest hits seen so far in `buffer`, nearest first; of equal distances the one
// offered first stays first, as a stable sort of all hits would leave them.
template <class Hit>
class NearestHits {
 public:
  explicit NearestHits(std::span<Hit> buffer) : buffer_(buffer) {}

  void Offer(const Hit& hit) {
    size_t at = count_;
    while (at > 0 && hit.distance < buffer_[at - 1].distance) --at;
    if (at == buffer_.size()) return;  // full of nearer ones
    size_t end = count_ < buffer_.size() ? count_ : buffer_.size() - 1;
    for (size_t i = end; i > at; --i) buffer_[i] = buffer_[i - 1];
    buffer_[at] = hit;
    if (count_ < buffer_.size()) ++count_;
  }
  int count() const { return static_cast<int>(count_); }

 private:
  std::span<Hit> buffer_;
  size_t count_ = 0;
};

}  // namespace engine::detail
