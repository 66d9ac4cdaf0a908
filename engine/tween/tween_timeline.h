// The timing of tweens: turning elapsed time into passes and progress, running the callbacks
// on the way, and ending tweens. Every function here must run under a TweenPool::Guard, and
// returns false once the tween it moved has ended (callbacks may end it at any point).
#pragma once

#include <cstdint>

#include "engine/tween/tween_record.h"

namespace engine::tween::detail {

// Summed frame steps must not miss a pass end by a rounding error.
inline constexpr double kTimeSlack = 1e-7;

// Where a timeline position lies.
struct Position {
  double elapsed = 0.0;  // clamped to the timeline
  int pass = 0;          // the pass it lies in (the last one once the timeline has ended)
  double local = 0.0;    // seconds into that pass
  int completed = 0;     // passes finished
  bool ends = false;
};
Position Locate(const TweenRecord& r, double elapsed);
// A yoyo's odd passes run backwards.
inline bool ForwardPass(const TweenRecord& r, int pass) {
  return r.loopType == LoopType::Restart || pass % 2 == 0;
}

// Advances every top-level tween that exists now by this frame's delta (its delay first);
// tweens made meanwhile wait for the next frame.
void AdvanceTopLevel(double scaledDelta, double unscaledDelta);
// Moves a tween to `elapsed` in its timeline; with `fire`, runs the callbacks passed on the way.
bool Goto(uint32_t slot, double elapsed, bool fire);
// Begins the first pass: reads the start values and runs OnStart.
bool Start(uint32_t slot);
// Puts the value of progress `t` (eased here) on the target.
bool Apply(uint32_t slot, TweenRecord& r, float t);
// Places a sequence's parts for the position `p` of its timeline.
bool MoveSequence(uint32_t slot, const Position& p, bool fire);

void CompleteTween(uint32_t slot);
void KillTween(uint32_t slot, bool complete);
void PauseTween(uint32_t slot);
// Ends a tween whose target is gone: silently in safe mode, else with a warning.
void Drop(uint32_t slot);

// Runs `callback` (a copy, so that it may replace itself); an exception is logged. Returns
// whether the record `slot` of `generation` still lives afterwards.
bool Call(const TweenCallback& callback, uint32_t slot, uint32_t generation);
// The same for a callback that is given the tween.
bool Call(const TweenEndCallback& callback, uint32_t slot, uint32_t generation);

}  // namespace engine::tween::detail
