// The library as a whole: set-up, the frame's tween pass, sequences, and operations on many
// tweens at once.
#include "platform/tween/tweens.h"

#include <algorithm>

#include "engine/core/frame_hooks.h"
#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_timeline.h"
#include "platform/time.h"

namespace engine::tween {

using detail::TweenPool;
using detail::TweenRecord;

namespace {

// The tween phase: every top-level tween that existed when the pass began advances once;
// tweens made by callbacks during the pass wait for the next frame.
void AdvanceAll() {
  TweenPool& pool = TweenPool::Get();
  // An idle frame leaves before the guard, and so without the sweep that the guard ends in.
  if (pool.topLevel().empty()) return;
  const auto& time = engine::detail::TimeState::Get();
  // AdvanceTopLevel has to run under a guard: a tween that a callback kills keeps its slot, so the
  // record the pass still refers to is not reused under it.
  TweenPool::Guard guard;
  detail::AdvanceTopLevel(time.deltaTime, time.unscaledDeltaTime);
}

// The constructor runs during static initialisation and hooks AdvanceAll into the frame.
struct Registrar {
  Registrar() { engine::detail::FrameHooks::Set(engine::detail::FrameHook::kTweens, &AdvanceAll); }
} registrar;

// The live top-level tweens, copied first: the operations run callbacks that change the list.
template <class Fn>
int ForEachTopLevel(Fn&& fn) {
  TweenPool& pool = TweenPool::Get();
  TweenPool::Guard guard;
  const std::vector<uint32_t> slots = pool.topLevel();
  int count = 0;
  for (uint32_t slot : slots) {
    TweenRecord& r = pool.At(slot);
    // An earlier fn may have run callbacks that ended this tween or put it into a sequence since
    // the copy was made, so both are tested again.
    if (r.alive() && r.parent == 0 && fn(slot, r)) ++count;
  }
  return count;
}

}  // namespace

void Tweens::Init(const TweenSettings& settings) {
  TweenPool& pool = TweenPool::Get();
  pool.settings() = settings;
  pool.SetInitialised();
  pool.Reserve(settings.tweenersCapacity, settings.sequencesCapacity);
}

void Tweens::Init(bool recycleAllByDefault, bool useSafeMode, LogBehaviour logBehaviour) {
  // Starts from the current settings, so those without a parameter here, such as the default ease
  // and the capacities, stay as they are.
  TweenSettings settings = TweenPool::Get().settings();
  settings.recycleAllByDefault = recycleAllByDefault;
  settings.useSafeMode = useSafeMode;
  settings.logBehaviour = logBehaviour;
  Init(settings);
}

void Tweens::SetCapacity(int tweenersCapacity, int sequencesCapacity) {
  TweenPool& pool = TweenPool::Get();
  // Has to come first: Init replaces the settings as a whole and could overwrite capacities stored
  // before it.
  if (!pool.initialised()) Init();
  pool.settings().tweenersCapacity = tweenersCapacity;
  pool.settings().sequencesCapacity = sequencesCapacity;
  pool.Reserve(tweenersCapacity, sequencesCapacity);
}

const TweenSettings& Tweens::settings() { return TweenPool::Get().settings(); }

void Tweens::SetDefaultEaseType(Ease ease) {
  // Unset on a tween means "use this default", so the default itself must be a real curve.
  TweenPool::Get().settings().defaultEaseType = ease == Ease::Unset ? Ease::OutQuad : ease;
}

tween::Sequence Tweens::Sequence() {
  return tween::Sequence(TweenPool::Get().Create(detail::TweenKind::Sequence));
}

// Matches a top-level tween by its own target; a sequence's part with this target is passed over.
int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  return ForEachTopLevel([&](uint32_t slot, TweenRecord& r) {
    if (!r.hasTarget || r.target.get() != target) return false;
    // With `complete`, the tween first jumps to its end and runs its callbacks; an endless one has
    // no end and is just killed.
    detail::KillTween(slot, complete);
    return true;
  });
}

int Tweens::KillAll(bool complete) {
  return ForEachTopLevel([&](uint32_t slot, TweenRecord&) {
    detail::KillTween(slot, complete);
    return true;
  });
}

std::vector<Tween> Tweens::PauseAll() {
  std::vector<Tween> paused;
  ForEachTopLevel([&](uint32_t slot, TweenRecord& r) {
    if (!r.playing) return false;
    // The handle is made before onPause runs, since that callback may end the tween; the returned
    // handle is then inert.
    paused.emplace_back(slot, r.generation);
    detail::PauseTween(slot);
    return true;
  });
  return paused;
}

std::vector<Tween> Tweens::PlayAll() {
  std::vector<Tween> played;
  ForEachTopLevel([&](uint32_t slot, TweenRecord& r) {
    if (r.playing) return false;
    r.playing = true;
    played.emplace_back(slot, r.generation);
    return true;
  });
  return played;
}

// A sequence counts as one tween, whatever the number of its parts.
int Tweens::TotalActiveTweens() {
  return ForEachTopLevel([](uint32_t, TweenRecord&) { return true; });
}

// A tween still waiting out its delay counts as playing.
int Tweens::TotalPlayingTweens() {
  return ForEachTopLevel([](uint32_t, TweenRecord& r) { return r.playing; });
}

}  // namespace engine::tween
