/*
 * Runs press, hold and lift from a single value tween whose value is the number of seconds into
 * the pass. ShowPhase receives that value on updates, keeps the finger on its target and switches
 * clips when the phase changes.
 */
#include "hints/finger/primitives/tap_n_hold.h"

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

TapNHold::TapNHold(engine::Vector3 position, float holdSeconds) : tapPosition(position) {
  duration = holdSeconds;
}

TapNHold::TapNHold(engine::Transform* transform, float holdSeconds)
    : tapPosition(transform ? transform->position() : engine::Vector3()), parent(transform) {
  duration = holdSeconds;
}

TapNHold& TapNHold::SetParent(engine::Transform* value) {
  parent = value;
  return *this;
}

void TapNHold::DefineAnimation() {
  finger->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
  // The press clip has just been started, so ShowPhase must not start it again on its first
  // update.
  phase_ = Phase::Down;
}

// The timeline counts seconds into the pass, so the clips can follow its phases: down and
// holding, then lifting. A restart (or a yoyo running back) presses again.
void TapNHold::ShowPhase(float seconds) {
  PlaceFinger(tapPosition, parent);
  // If the press clip took 0.25 seconds and the hold 1, lifting would begin at 1.25: a value of
  // 1.2 is still Down, 1.25 is Up.
  const float liftAt = FingerUtils::TAP_DOWN_ANIM_LENGTH() + duration;
  const Phase now = seconds < liftAt ? Phase::Down : Phase::Up;
  if (now == phase_ || !finger) return;
  phase_ = now;
  if (now == Phase::Down) {
    finger->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
  } else {
    finger->SetAnimation(FingerAnimations::Tap_Up, FingerAnimations::None, false);
  }
}

void TapNHold::CreateTweens() {
  FingerUtils::KillAndClear(tween);
  PlaceFinger(tapPosition, parent);
  const float pass =
      FingerUtils::TAP_DOWN_ANIM_LENGTH() + duration + FingerUtils::TAP_UP_ANIM_LENGTH();
  // Linear ease is set after the shared options so that it overrides `ease`; with another curve
  // the value would no longer equal elapsed seconds and the lift would come at the wrong time.
  tween = engine::tween::DOVirtual::Float(0.0f, pass, pass, [this](float s) { ShowPhase(s); })
              .SetAs(tParams())
              .SetEase(engine::tween::Ease::Linear);
}

}  // namespace Kedo_Tutorials
