/*
 * Plays the wiping clip at a point or on a live parent, one WIPE_ANIM_LENGTH per pass.
 */
#include "hints/finger/primitives/wipe.h"

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

Wipe::Wipe(engine::Vector3 position) : cleanPosition(position) {}

Wipe::Wipe(engine::Transform* transform)
    : cleanPosition(transform ? transform->position() : engine::Vector3()), parent(transform) {}

// Takes effect at the next Play; cleanPosition is kept as the place to use when the parent is
// gone.
Wipe& Wipe::SetParent(engine::Transform* value) {
  parent = value;
  return *this;
}

void Wipe::DefineAnimation() {
  finger->SetAnimation(FingerAnimations::Wipe, FingerAnimations::None, true);
}

void Wipe::CreateTweens() {
  StartPointTimeline(FingerUtils::WIPE_ANIM_LENGTH(), cleanPosition, parent);
}

}  // namespace Kedo_Tutorials
