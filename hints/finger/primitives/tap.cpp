/*
 * Plays a tap clip at a point or on a live parent, one TAP_ANIM_LENGTH per pass.
 */
#include "hints/finger/primitives/tap.h"

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

Tap::Tap(engine::Vector3 position, bool scaleWhileTap_)
    : tapPosition(position), scaleWhileTap(scaleWhileTap_) {}

Tap::Tap(engine::Transform* transform, bool scaleWhileTap_)
    : tapPosition(transform ? transform->position() : engine::Vector3()),
      parent(transform),
      scaleWhileTap(scaleWhileTap_) {}

Tap& Tap::SetParent(engine::Transform* value) {
  parent = value;
  return *this;
}

void Tap::DefineAnimation() {
  // Both clips share the same pass length in CreateTweens, so the flag changes the look and not
  // the timing. It is read at Play.
  finger->SetAnimation(scaleWhileTap ? FingerAnimations::Tap_Scaling : FingerAnimations::Tap,
                       FingerAnimations::None, true);
}

void Tap::CreateTweens() {
  StartPointTimeline(FingerUtils::TAP_ANIM_LENGTH(), tapPosition, parent);
}

}  // namespace Kedo_Tutorials
