// Reusable option sets, and applying one to a tween.
#include "platform/tween/tween_params.h"

#include "platform/tween/tween_handle.h"

namespace engine::tween {

// Drops the callbacks and the has flags too, so applying the set afterwards changes nothing.
TweenParams& TweenParams::Clear() {
  *this = TweenParams();
  return *this;
}

TweenParams& TweenParams::SetLoops(int loops, LoopType loopType) {
  // The flag tells a chosen value from a default, so options not chosen leave the tween's own
  // alone. The count is stored as given; Tween::SetLoops limits it when applied, turning 0 into 1.
  hasLoops_ = true;
  loops_ = loops;
  loopType_ = loopType;
  return *this;
}

TweenParams& TweenParams::SetEase(Ease ease) {
  hasEase_ = true;
  ease_ = ease;
  return *this;
}

TweenParams& TweenParams::SetDelay(float delay) {
  hasDelay_ = true;
  delay_ = delay;
  return *this;
}

TweenParams& TweenParams::SetSpeedBased(bool speedBased) {
  hasSpeedBased_ = true;
  speedBased_ = speedBased;
  return *this;
}

TweenParams& TweenParams::SetUpdate(bool isIndependentUpdate) {
  hasUpdate_ = true;
  isIndependentUpdate_ = isIndependentUpdate;
  return *this;
}

TweenParams& TweenParams::OnStart(TweenCallback c) {
  // Callbacks have no flag: an empty one counts as not set, so a set cannot clear a callback the
  // tween already has.
  onStart_ = std::move(c);
  return *this;
}
TweenParams& TweenParams::OnUpdate(TweenCallback c) {
  onUpdate_ = std::move(c);
  return *this;
}
TweenParams& TweenParams::OnStepComplete(TweenCallback c) {
  onStepComplete_ = std::move(c);
  return *this;
}
TweenParams& TweenParams::OnWaypointChange(WaypointCallback c) {
  onWaypointChange_ = std::move(c);
  return *this;
}
TweenParams& TweenParams::OnPause(TweenCallback c) {
  onPause_ = std::move(c);
  return *this;
}
TweenParams& TweenParams::OnComplete(TweenCallback c) {
  onComplete_ = std::move(c);
  return *this;
}

// Goes through the tween's own setters, so their rules hold: on a started tween, loops, delay and
// speed are refused with a warning while the rest still applies. Callbacks are copied, which
// leaves the set ready for another tween.
Tween& Tween::SetAs(const TweenParams& p) {
  if (p.hasLoops_) SetLoops(p.loops_, p.loopType_);
  if (p.hasEase_) SetEase(p.ease_);
  if (p.hasDelay_) SetDelay(p.delay_);
  if (p.hasSpeedBased_) SetSpeedBased(p.speedBased_);
  if (p.hasUpdate_) SetUpdate(p.isIndependentUpdate_);
  if (p.onStart_) OnStart(p.onStart_);
  if (p.onUpdate_) OnUpdate(p.onUpdate_);
  // Also drops a step callback of the TweenEndCallback form set on the tween earlier.
  if (p.onStepComplete_) OnStepComplete(p.onStepComplete_);
  if (p.onWaypointChange_) OnWaypointChange(p.onWaypointChange_);
  if (p.onPause_) OnPause(p.onPause_);
  if (p.onComplete_) OnComplete(p.onComplete_);
  return *this;
}

}  // namespace engine::tween
