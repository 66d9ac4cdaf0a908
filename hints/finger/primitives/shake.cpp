/*
 * Plays the clip held in `type` over a point or a live parent; a pass lasts SHAKE_ANIM_LENGTH
 * whichever clip that is.
 */
#include "hints/finger/primitives/shake.h"

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

Shake::Shake(engine::Vector3 position) : shakePosition(position) {}

Shake::Shake(engine::Transform* transform)
    : shakePosition(transform ? transform->position() : engine::Vector3()), parent(transform) {}

Shake& Shake::SetParent(engine::Transform* value) {
  parent = value;
  return *this;
}

// `type` is read at Play, so a change made during a gesture shows at the next one.
void Shake::DefineAnimation() { finger->SetAnimation(type, FingerAnimations::None, true); }

void Shake::CreateTweens() {
  StartPointTimeline(FingerUtils::SHAKE_ANIM_LENGTH(), shakePosition, parent);
}

}  // namespace Kedo_Tutorials
