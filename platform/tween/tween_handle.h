// Handles to running tweens and sequences.
//
// A handle names one tween by slot and generation. Once the tween has ended (completed, killed,
// dropped with its target) the handle turns inert: IsActive() is false and every call does
// nothing, even after the slot has been reused by a newer tween. Handles are cheap values.
#pragma once

#include <cstdint>

#include "platform/objects/object.h"
#include "platform/tween/tween_params.h"
#include "platform/tween/types.h"

namespace engine::tween {

class Tween {
 public:
  Tween() = default;

  // True while the tween exists: created and neither completed nor killed.
  bool IsActive() const;
  // True while it is active and not paused (a tween in its delay is playing).
  bool IsPlaying() const;
  // Duration of one pass (with `includeLoops`, of all passes; -1 for endless loops). A
  // speed-based tween knows its duration only once it has started.
  float Duration(bool includeLoops = true) const;
  // Seconds played so far, delay excluded, counting all passes.
  float Elapsed() const;
  // Passes finished so far.
  int CompletedLoops() const;

  // Options, each returning the tween. Set them in the call that creates the tween: they are
  // read when it starts (after its delay), and refused with a log line once it has.
  Tween& SetEase(Ease ease);
  // `loops` passes in all; -1 loops endlessly; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // Seconds to wait before the first pass (not repeated by loops).
  Tween& SetDelay(float delay);
  // The duration given at creation becomes a speed (units, or degrees, per second).
  Tween& SetSpeedBased(bool speedBased = true);
  // True: runs on unscaled time, so a time scale of 0 does not hold it back.
  Tween& SetUpdate(bool isIndependentUpdate);
  // The object that kill-by-target finds this tween by, and whose death drops it.
  Tween& SetTarget(Object* target);
  // Path tweens only: turn the target along the path, looking `lookAhead` of the path (0..1)
  // ahead, the way the path mode says.
  Tween& SetLookAt(float lookAhead);
  // Applies every option and callback that `params` gives.
  Tween& SetAs(const TweenParams& params);

  // Callbacks; each replaces the one set before. They may create, kill or complete tweens,
  // this one included.
  Tween& OnStart(TweenCallback callback);              // when the first pass begins (after delay)
  Tween& OnUpdate(TweenCallback callback);             // after every advance
  Tween& OnStepComplete(TweenCallback callback);       // at the end of every pass
  Tween& OnStepComplete(TweenEndCallback callback);    // the same, given this tween
  Tween& OnWaypointChange(WaypointCallback callback);  // path tweens: a waypoint was reached
  Tween& OnPause(TweenCallback callback);              // when a playing tween is paused
  Tween& OnComplete(TweenCallback callback);           // at the very end
  Tween& OnComplete(TweenEndCallback callback);        // the same, given this tween

  // A number (or pointer) of the caller's, kept with the tween for its callbacks to read.
  Tween& SetUserData(std::uintptr_t userData);
  // The user data; 0 when none was set or the tween has ended.
  std::uintptr_t userData() const;

  // Ends the tween; with `complete` it first jumps to its end as Complete() does.
  void Kill(bool complete = false);
  // Jumps to the end of the last pass, running the callbacks on the way, and ends the tween.
  // Endless loops have no end: nothing happens.
  void Complete();
  void Pause();
  void Play();

  friend bool operator==(const Tween& a, const Tween& b) {
    return a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

  // Engine use: the raw identity.
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Tweens played one after another as one timeline. Add the parts in the call that creates it:
// they are refused once it has started. Parts belong to the sequence from then on: kill or
// complete the sequence, not its parts.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(Tween tween) : Tween(tween) {}

  // Adds `tween` at the end of the timeline.
  Sequence& Append(Tween tween);
  // Adds a pause of `interval` seconds at the end.
  Sequence& AppendInterval(float interval);
  // Adds `callback` at the end; it runs when the timeline reaches it.
  Sequence& AppendCallback(TweenCallback callback);

  // The options of Tween, returning the sequence.
  Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
  Sequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
    return Self(Tween::SetLoops(loops, loopType));
  }
  Sequence& SetDelay(float delay) { return Self(Tween::SetDelay(delay)); }
  Sequence& SetUpdate(bool isIndependentUpdate) {
    return Self(Tween::SetUpdate(isIndependentUpdate));
  }
  Sequence& SetTarget(Object* target) { return Self(Tween::SetTarget(target)); }
  Sequence& SetAs(const TweenParams& params) { return Self(Tween::SetAs(params)); }
  Sequence& OnStart(TweenCallback c) { return Self(Tween::OnStart(std::move(c))); }
  Sequence& OnUpdate(TweenCallback c) { return Self(Tween::OnUpdate(std::move(c))); }
  Sequence& OnStepComplete(TweenCallback c) { return Self(Tween::OnStepComplete(std::move(c))); }
  Sequence& OnPause(TweenCallback c) { return Self(Tween::OnPause(std::move(c))); }
  Sequence& OnComplete(TweenCallback c) { return Self(Tween::OnComplete(std::move(c))); }
  Sequence& OnComplete(TweenEndCallback c) { return Self(Tween::OnComplete(std::move(c))); }
  Sequence& OnStepComplete(TweenEndCallback c) { return Self(Tween::OnStepComplete(std::move(c))); }
  Sequence& SetUserData(std::uintptr_t userData) { return Self(Tween::SetUserData(userData)); }

 private:
  Sequence& Self(Tween&) { return *this; }
};

}  // namespace engine::tween
