/*
 * Plays the double-tap clip in passes of that clip's length, with the finger on a fixed point or
 * on a live parent.
 */
#include "hints/finger/primitives/double_tap.h"

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

DoubleTap::DoubleTap(engine::Vector3 position, bool /*scaleWhileTap*/) : tapPosition(position) {}

// The position is also copied here, so the gesture has a place to fall back on once the transform
// is gone; a null transform gives the origin.
DoubleTap::DoubleTap(engine::Transform* transform, bool /*scaleWhileTap*/)
    : tapPosition(transform ? transform->position() : engine::Vector3()), parent(transform) {}

DoubleTap& DoubleTap::SetParent(engine::Transform* value) {
  parent = value;
  return *this;
}

void DoubleTap::DefineAnimation() {
  finger->SetAnimation(FingerAnimations::Double_Tap, FingerAnimations::None, true);
}

void DoubleTap::CreateTweens() {
  StartPointTimeline(FingerUtils::DOUBLE_TAP_ANIM_LENGTH(), tapPosition, parent);
}

}  // namespace Kedo_Tutorials
