// A sequence's timeline: its parts are placed at the sequence's own position, each at its
// own time. Moving forward runs the parts' callbacks; rewinding (a restart, a yoyo running
// back) only sets their values, walking the parts backwards so that the earliest part's value
// is the one left on a shared target.
#include <algorithm>

#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_timeline.h"

namespace engine::tween::detail {

namespace {

bool PlacePart(uint32_t sequence, uint32_t generation, SequenceEntry& e, double local,
               bool backward, bool fire) {
  TweenPool& pool = TweenPool::Get();
  if (e.slot == 0) {
    const double last = pool.At(sequence).sequenceLocal;
    const bool crossed = last < e.start && e.start <= local + kTimeSlack;
    if (!e.callback || !fire || backward || !crossed) return true;
    return Call(e.callback, sequence, generation);
  }
  TweenRecord* part = pool.FindSlot(e.slot, e.generation);
  if (!part) return true;  // dropped with its target; the sequence goes on
  const double partTime = std::clamp(local - e.start, 0.0, e.duration);
  if (!part->started) {
    if (backward || local + kTimeSlack < e.start) return true;  // not reached yet
  } else if (partTime == part->elapsed) {
    return true;
  }
  Goto(e.slot, partTime, fire && !backward);
  return pool.FindSlot(sequence, generation) != nullptr;
}

// Places every part for `local` seconds into the current pass.
bool PlaceParts(uint32_t slot, double local, bool fire) {
  TweenPool& pool = TweenPool::Get();
  TweenRecord& r = pool.At(slot);
  const uint32_t generation = r.generation;
  const bool backward = local < r.sequenceLocal;
  // Parts cannot be added once the sequence runs, so the entries stay where they are.
  const size_t count = r.entries.size();
  for (size_t i = 0; i < count; ++i) {
    SequenceEntry& e = r.entries[backward ? count - 1 - i : i];
    if (!PlacePart(slot, generation, e, local, backward, fire)) return false;
  }
  r.sequenceLocal = local;
  return true;
}

}  // namespace

bool MoveSequence(uint32_t slot, const Position& p, bool fire) {
  TweenRecord& r = TweenPool::Get().At(slot);
  const double d = r.duration;
  const bool up = p.elapsed >= r.elapsed;
  while (r.sequencePass != p.pass) {
    const bool goingUp = p.pass > r.sequencePass;
    // Passes skipped whole in one step need no placing: the parts end where the last one says.
    if (goingUp && p.pass - r.sequencePass > 2) r.sequencePass = p.pass - 2;
    const bool forward = ForwardPass(r, r.sequencePass);
    if (!PlaceParts(slot, goingUp == forward ? d : 0.0, fire && goingUp && forward)) return false;
    r.sequencePass += goingUp ? 1 : -1;
    const bool nextForward = ForwardPass(r, r.sequencePass);
    const double entry = goingUp == nextForward ? 0.0 : d;
    if (r.loopType == LoopType::Restart && !PlaceParts(slot, entry, false)) return false;
    if (goingUp && nextForward) r.sequenceLocal = -1.0;  // callbacks at 0 run again
  }
  const float t = d > 0.0 ? static_cast<float>(p.local / d) : 1.0f;
  const double eased = d * Evaluate(r.ease, t);
  const bool forward = ForwardPass(r, p.pass);
  return PlaceParts(slot, forward ? eased : d - eased, fire && up && forward);
}

}  // namespace engine::tween::detail
