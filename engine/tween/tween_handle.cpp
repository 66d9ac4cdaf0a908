// The handle operations: each finds its live record or does nothing.
#include "platform/tween/tween_handle.h"

#include <algorithm>
#include <string>

#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_timeline.h"

namespace engine::tween {

using detail::TweenPool;
using detail::TweenRecord;

namespace {

// The generation in a handle stops matching once its tween ends, so this gives null. The setters
// below then change nothing but still return the handle, and a chain of calls carries on.
TweenRecord* Live(const Tween& t) { return TweenPool::Get().Find(t); }

// Loops, delay and speed fix the place of a part in its sequence's timeline, and are read when
// a tween starts: refused after either.
TweenRecord* Timing(const Tween& t, const char* what) {
  TweenRecord* r = Live(t);
  if (!r) return nullptr;
  if (r->parent != 0 || r->started) {
    detail::LogWarning(
        (std::string(what) + " was ignored: the tween has started or belongs to a sequence")
            .c_str());
    return nullptr;
  }
  return r;
}

// Playing, pausing, completing and killing a part is its sequence's business.
TweenRecord* OnItsOwn(const Tween& t, const char* what) {
  TweenRecord* r = Live(t);
  // An ended tween passes through as null without a warning; only a live part of a sequence is
  // reported.
  if (r && r->parent != 0) {
    detail::LogWarning(
        (std::string(what) + " was ignored: the tween belongs to a sequence; use the sequence")
            .c_str());
    return nullptr;
  }
  return r;
}

}  // namespace

bool Tween::IsActive() const { return Live(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Live(*this);
  return r && r->playing;
}

float Tween::Duration(bool includeLoops) const {
  const TweenRecord* r = Live(*this);
  if (!r) return 0.0f;
  if (!includeLoops) return r->duration;
  // -1 stands for endless. Otherwise 2 seconds and 3 loops give 6, the delay not counted. Before a
  // speed-based tween starts, duration still holds its speed, so neither form is in seconds yet.
  return r->endless() ? -1.0f : r->duration * static_cast<float>(r->loops);
}

float Tween::Elapsed() const {
  const TweenRecord* r = Live(*this);
  // An ended tween also reads 0, as it does in CompletedLoops and Duration; IsActive tells it from
  // one that has not moved yet.
  return r ? static_cast<float>(r->elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
  const TweenRecord* r = Live(*this);
  return r ? r->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
  // Unlike loops and delay, the ease may change mid-run, since it is read each time the tween is
  // placed. The value can jump at that moment.
  if (TweenRecord* r = Live(*this)) r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (TweenRecord* r = Timing(*this, "SetLoops")) {
    // Negative counts become the single endless mark -1, and 0 becomes 1, so a tween plays at
    // least one pass.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = loopType;
  }
  return *this;
}

Tween& Tween::SetDelay(float delay) {
  if (TweenRecord* r = Timing(*this, "SetDelay")) r->delay = std::max(0.0f, delay);
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (TweenRecord* r = Timing(*this, "SetSpeedBased")) {
    // Sequences and delayed calls cover no distance that a speed could divide, so the request is
    // dropped for them without a warning.
    r->speedBased = speedBased && r->kind != detail::TweenKind::Sequence &&
                    r->kind != detail::TweenKind::DelayedCall;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool isIndependentUpdate) {
  if (TweenRecord* r = Live(*this)) r->unscaled = isIndependentUpdate;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (TweenRecord* r = Live(*this)) {
    r->target = target;
    r->hasTarget = target != nullptr;
  }
  return *this;
}

Tween& Tween::SetLookAt(float lookAhead) {
  TweenRecord* r = Live(*this);
  if (r && (r->kind == detail::TweenKind::Path || r->kind == detail::TweenKind::LocalPath)) {
    // A fraction of the path's length, not a distance: 0.1 on a path of 50 units looks 5 units
    // ahead. DirectionAlong raises anything below 0.001 to that.
    r->path.lookAhead = std::clamp(lookAhead, 0.0f, 1.0f);
  }
  return *this;
}

Tween& Tween::OnStart(TweenCallback c) {
  if (TweenRecord* r = Live(*this)) r->callbacks.onStart = std::move(c);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback c) {
  if (TweenRecord* r = Live(*this)) r->callbacks.onUpdate = std::move(c);
  return *this;
}
Tween& Tween::OnStepComplete(TweenCallback c) {
  if (TweenRecord* r = Live(*this)) {
    r->callbacks.onStepComplete = std::move(c);
    // The two forms replace each other, so the one set last is the only one kept. Setting an empty
    // callback in either form clears both.
    r->callbacks.onStepCompleteWith = nullptr;
  }
  return *this;
}
Tween& Tween::OnStepComplete(TweenEndCallback c) {
  if (TweenRecord* r = Live(*this)) {
    r->callbacks.onStepCompleteWith = std::move(c);
    r->callbacks.onStepComplete = nullptr;
  }
  return *this;
}
Tween& Tween::OnWaypointChange(WaypointCallback c) {
  if (TweenRecord* r = Live(*this)) r->callbacks.onWaypointChange = std::move(c);
  return *this;
}
Tween& Tween::OnPause(TweenCallback c) {
  if (TweenRecord* r = Live(*this)) r->callbacks.onPause = std::move(c);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback c) {
  if (TweenRecord* r = Live(*this)) {
    r->callbacks.onComplete = std::move(c);
    // Replaces the other form, as with OnStepComplete.
    r->callbacks.onCompleteWith = nullptr;
  }
  return *this;
}
Tween& Tween::OnComplete(TweenEndCallback c) {
  if (TweenRecord* r = Live(*this)) {
    r->callbacks.onCompleteWith = std::move(c);
    r->callbacks.onComplete = nullptr;
  }
  return *this;
}

Tween& Tween::SetUserData(std::uintptr_t userData) {
  if (TweenRecord* r = Live(*this)) r->userData = userData;
  return *this;
}

std::uintptr_t Tween::userData() const {
  const TweenRecord* r = Live(*this);
  // 0 also comes back for an ended tween, so a stored 0 cannot be told from it.
  return r ? r->userData : 0;
}

void Tween::Kill(bool complete) {
  // The pool sweeps dead records at once only while its guard depth is zero, so the guard is taken
  // before the lookup and held until the kill is done.
  TweenPool::Guard guard;
  // The bare slot number is enough here, because OnItsOwn has just matched the handle's
  // generation.
  if (OnItsOwn(*this, "Kill")) detail::KillTween(slot_, complete);
}

void Tween::Complete() {
  TweenPool::Guard guard;
  if (OnItsOwn(*this, "Complete")) detail::CompleteTween(slot_);
}

void Tween::Pause() {
  TweenPool::Guard guard;
  if (OnItsOwn(*this, "Pause")) detail::PauseTween(slot_);
}

void Tween::Play() {
  // Only sets a flag: it ends no tween and runs no callback, so it takes no guard.
  if (TweenRecord* r = OnItsOwn(*this, "Play")) r->playing = true;
}

}  // namespace engine::tween
