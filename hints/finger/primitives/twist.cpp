/*
 * Plays a turning clip at a fixed point, in passes of TWIST_ANIM_LENGTH for both directions.
 */
#include "hints/finger/primitives/twist.h"

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

Twist::Twist(engine::Vector3 position, RotationType rotationType_)
    : twistPosition(position), rotationType(rotationType_) {}

// Only the position is kept, so the finger does not follow the transform if it moves later; null
// gives the origin.
Twist::Twist(engine::Transform* transform, RotationType rotationType_)
    : twistPosition(transform ? transform->position() : engine::Vector3()),
      rotationType(rotationType_) {}

void Twist::DefineAnimation() {
  // A value other than ClockWise plays the anticlockwise clip.
  finger->SetAnimation(rotationType == RotationType::ClockWise
                           ? FingerAnimations::Twist_ClockWise
                           : FingerAnimations::Twist_AntiClockWise,
                       FingerAnimations::None, true);
}

void Twist::CreateTweens() {
  StartPointTimeline(FingerUtils::TWIST_ANIM_LENGTH(), twistPosition, {});
}

}  // namespace Kedo_Tutorials
