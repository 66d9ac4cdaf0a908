// [SECTION] locating a position  [SECTION] advancing and moving  [SECTION] ending
#include "engine/tween/tween_timeline.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/tween/ease_curves.h"
#include "engine/tween/path_geometry.h"
#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_value.h"
#include "platform/log.h"

namespace engine::tween::detail {

// [SECTION] locating a position

Position Locate(const TweenRecord& r, double elapsed) {
  const double d = r.duration;
  // A tween without length ends at once; endless loops of nothing would never end, so they
  // count as one pass.
  if (d <= 0.0) {
    const int loops = r.endless() ? 1 : r.loops;
    return {0.0, loops - 1, 0.0, loops, true};
  }
  if (!r.endless() && elapsed >= d * r.loops - kTimeSlack) {
    return {d * r.loops, r.loops - 1, d, r.loops, true};
  }
  elapsed = std::max(0.0, elapsed);
  // Usually still in the pass of the last advance: no division needed.
  const double passStart = d * r.completedLoops;
  if (elapsed >= passStart && elapsed + kTimeSlack < passStart + d) {
    return {elapsed, r.completedLoops, elapsed - passStart, r.completedLoops, false};
  }
  const double passes = std::floor((elapsed + kTimeSlack) / d);
  const int pass = static_cast<int>(std::min(passes, double{std::numeric_limits<int>::max() / 2}));
  return {elapsed, pass, std::max(0.0, elapsed - pass * d), pass, false};
}

bool Call(const TweenCallback& callback, uint32_t slot, uint32_t generation) {
  if (!callback) return true;  // nothing ran, so nothing can have ended the tween
  const TweenCallback copy = callback;
  try {
    copy();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  return TweenPool::Get().FindSlot(slot, generation) != nullptr;
}

bool Call(const TweenEndCallback& callback, uint32_t slot, uint32_t generation) {
  if (!callback) return true;
  const TweenEndCallback copy = callback;
  try {
    copy(Tween(slot, generation));
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  return TweenPool::Get().FindSlot(slot, generation) != nullptr;
}

// [SECTION] advancing and moving

namespace {

bool IsPath(TweenKind kind) { return kind == TweenKind::Path || kind == TweenKind::LocalPath; }

float Progress(const TweenRecord& r, double local, int pass) {
  const float t = r.duration > 0.0f ? static_cast<float>(local / r.duration) : 1.0f;
  return ForwardPass(r, pass) ? t : 1.0f - t;
}

// Reports each waypoint reached since the last report, in order; going back reports nothing.
bool ReportWaypoints(uint32_t slot, uint32_t generation) {
  TweenRecord& r = TweenPool::Get().At(slot);
  PathData& path = r.path;
  if (path.reached < path.lastWaypoint) path.lastWaypoint = path.reached;
  while (path.lastWaypoint < path.reached) {
    ++path.lastWaypoint;
    const WaypointCallback callback = r.callbacks.onWaypointChange;
    if (!callback) continue;
    try {
      callback(path.lastWaypoint);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    if (!TweenPool::Get().FindSlot(slot, generation)) return false;
  }
  return true;
}

// The kinds that may take the short way: sequences place parts and paths report waypoints.
constexpr uint32_t kSteppedKinds = ~((1u << static_cast<unsigned>(TweenKind::Sequence)) |
                                     (1u << static_cast<unsigned>(TweenKind::Path)) |
                                     (1u << static_cast<unsigned>(TweenKind::LocalPath)));

// The common case of Goto: a started tween that stays inside the pass of its last advance.
// Does what Goto would and returns true; false (having done nothing) when Goto is needed.
// Inline in the pass, with the checks that fail least often last.
[[gnu::always_inline]] inline bool StepWithinPass(TweenPool& pool, uint32_t slot, TweenRecord& r,
                                                  double elapsed) {
  if (!r.started || ((kSteppedKinds >> static_cast<unsigned>(r.kind)) & 1u) == 0) return false;
  const double d = r.duration;
  if (d <= 0.0) return false;
  // Locate's first cases: the end of the last pass, then the pass of the last advance.
  if (!r.endless() && elapsed >= d * r.loops - kTimeSlack) return false;
  const double passStart = d * r.completedLoops;
  if (elapsed < passStart || elapsed + kTimeSlack >= passStart + d) return false;
  if (r.hasTarget && !r.target) return false;  // Goto drops it
  const uint32_t generation = r.generation;
  const float t = Progress(r, elapsed - passStart, r.completedLoops);
  if (r.kind == TweenKind::Value) {
    // Nothing to call: written here, without Apply's general way.
    const Ease ease = r.ease == Ease::Unset ? pool.settings().defaultEaseType : r.ease;
    if (r.value)
      WriteValue(r, Vector3::LerpUnclamped(r.startVector, r.endVector, EaseCurve(ease, t)));
  } else if (!Apply(slot, r, t)) {
    return true;
  }
  r.elapsed = elapsed;
  if (r.callbacks.onUpdate) Call(r.callbacks.onUpdate, slot, generation);
  return true;
}

}  // namespace

void AdvanceTopLevel(double scaledDelta, double unscaledDelta) {
  TweenPool& pool = TweenPool::Get();
  // Tweens made by callbacks of this pass join the list (which may move) and wait.
  const size_t count = pool.topLevel().size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = pool.topLevel()[i];
    TweenRecord& r = pool.At(slot);
    if (!r.alive() || r.parent != 0 || !r.playing) continue;
    double delta = r.unscaled ? unscaledDelta : scaledDelta;
    const double delay = r.delay;
    if (r.delayElapsed < delay) {
      r.delayElapsed += delta;
      if (r.delayElapsed < delay - kTimeSlack) continue;
      delta = std::max(0.0, r.delayElapsed - delay);
      r.delayElapsed = delay;
    }
    const double elapsed = r.elapsed + delta;
    if (!StepWithinPass(pool, slot, r, elapsed)) Goto(slot, elapsed, true);
  }
}

bool Goto(uint32_t slot, double elapsed, bool fire) {
  TweenPool& pool = TweenPool::Get();
  TweenRecord& r = pool.At(slot);
  const uint32_t generation = r.generation;
  if (r.hasTarget && !r.target) {
    Drop(slot);
    return false;
  }
  if (!r.started && !Start(slot)) return false;
  const Position p = Locate(r, elapsed);
  const int before = r.completedLoops;
  const bool moved = r.kind == TweenKind::Sequence ? MoveSequence(slot, p, fire)
                                                   : Apply(slot, r, Progress(r, p.local, p.pass));
  if (!moved) return false;
  r.elapsed = p.elapsed;
  r.completedLoops = p.completed;
  if (!fire) return true;
  if (IsPath(r.kind) && !ReportWaypoints(slot, generation)) return false;
  if (!Call(r.callbacks.onUpdate, slot, generation)) return false;
  for (int k = before; k < p.completed; ++k) {
    if (!Call(r.callbacks.onStepComplete, slot, generation)) return false;
    if (!Call(r.callbacks.onStepCompleteWith, slot, generation)) return false;
  }
  if (!p.ends) return true;
  if (!Call(r.callbacks.onDelayed, slot, generation)) return false;
  if (!Call(r.callbacks.onComplete, slot, generation)) return false;
  if (!Call(r.callbacks.onCompleteWith, slot, generation)) return false;
  // A part of a sequence stays, so that a looping sequence can play it again.
  if (r.parent == 0) {
    pool.MarkDead(slot);
    return false;
  }
  return true;
}

// [SECTION] ending

void CompleteTween(uint32_t slot) {
  TweenRecord& r = TweenPool::Get().At(slot);
  if (r.endless()) {
    LogVerbose("Tween.Complete: a tween with endless loops has no end; nothing was done");
    return;
  }
  r.delayElapsed = r.delay;
  if (!r.started && !Start(slot)) return;
  Goto(slot, static_cast<double>(r.duration) * r.loops, true);
}

void KillTween(uint32_t slot, bool complete) {
  TweenPool& pool = TweenPool::Get();
  const uint32_t generation = pool.At(slot).generation;
  if (complete) CompleteTween(slot);
  if (pool.FindSlot(slot, generation)) pool.MarkDead(slot);
}

void PauseTween(uint32_t slot) {
  TweenRecord& r = TweenPool::Get().At(slot);
  if (!r.playing) return;
  r.playing = false;
  Call(r.callbacks.onPause, slot, r.generation);
}

void Drop(uint32_t slot) {
  if (!TweenPool::Get().settings().useSafeMode) {
    LogWarning(
        "Tween: its target was destroyed, so the tween was killed. Kill tweens before their "
        "targets go, or turn safe mode on.");
  }
  TweenPool::Get().MarkDead(slot);
}

}  // namespace engine::tween::detail
