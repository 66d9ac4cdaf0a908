// Building a sequence's timeline.
#include <algorithm>
#include <string>

#include "engine/tween/tween_pool.h"
#include "platform/tween/tween_handle.h"

namespace engine::tween {

using detail::TweenPool;
using detail::TweenRecord;

namespace {

// The sequence to add to, or null (with a warning) when parts cannot be added now.
TweenRecord* Growable(const Sequence& sequence, const char* what) {
  TweenRecord* r = TweenPool::Get().Find(sequence);
  if (!r) return nullptr;
  // Append copies a nested sequence's length into its parent's entry, so growing it afterwards
  // would leave that entry too short.
  if (r->started || r->parent != 0) {
    detail::LogWarning((std::string("Sequence.") + what +
                        " was ignored: the sequence has started or belongs to another sequence")
                           .c_str());
    return nullptr;
  }
  return r;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  TweenPool& pool = TweenPool::Get();
  TweenRecord* sequence = Growable(*this, "Append");
  if (!sequence) return *this;
  TweenRecord* part = pool.Find(tween);
  if (!part || part == sequence || part->parent != 0 || part->started) {
    detail::LogWarning(
        "Sequence.Append was ignored: the tween has ended, has started or belongs to a sequence");
    return *this;
  }
  // An endless part has no finite length to place, and a speed only becomes seconds in Start, too
  // late for the entry made here.
  if (part->endless() || part->speedBased) {
    detail::LogWarning(
        "Sequence.Append: endless loops and speed-based durations cannot be timed in a "
        "sequence; the part plays one pass of its duration in seconds");
    part->loops = part->endless() ? 1 : part->loops;
    part->speedBased = false;
  }
  // With a sequence of 2 s and a part of 1 s, delay 0.5 and 3 loops, the part starts at 2.5, lasts
  // 3 and brings the sequence to 5.5.
  const double start = static_cast<double>(sequence->duration) + part->delay;
  const double length = static_cast<double>(part->duration) * part->loops;
  sequence->entries.push_back({start, length, tween.slot(), tween.generation(), {}});
  sequence->duration = static_cast<float>(start + length);
  part->delay = 0.0f;
  part->parent = slot();
  // The parent has to be set by now: this may sweep at once, and the sweep takes only dead or
  // parented records off the top-level list.
  pool.Detach();
  return *this;
}

Sequence& Sequence::AppendInterval(float interval) {
  if (TweenRecord* r = Growable(*this, "AppendInterval")) {
    // A gap needs no entry, as the next part starts at the new end.
    r->duration += std::max(0.0f, interval);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (TweenRecord* r = Growable(*this, "AppendCallback")) {
    // Slot 0 marks the entry as a callback; it sits at the current end and adds no time.
    r->entries.push_back({r->duration, 0.0, 0, 0, std::move(callback)});
  }
  return *this;
}

}  // namespace engine::tween
