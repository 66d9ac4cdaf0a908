/*
 * Plays a pinch clip at a fixed point, in passes of ZOOM_ANIM_LENGTH for both kinds.
 */
#include "hints/finger/primitives/zoom.h"

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

Zoom::Zoom(engine::Vector3 position, ZoomType zoomType_) : tapPosition(position), type(zoomType_) {}

// The transform is read once and not followed; null gives the origin.
Zoom::Zoom(engine::Transform* transform, ZoomType zoomType_)
    : tapPosition(transform ? transform->position() : engine::Vector3()), type(zoomType_) {}

void Zoom::DefineAnimation() {
  finger->SetAnimation(
      type == ZoomType::In ? FingerAnimations::Zoom_In : FingerAnimations::Zoom_Out,
      FingerAnimations::None, true);
}

void Zoom::CreateTweens() { StartPointTimeline(FingerUtils::ZOOM_ANIM_LENGTH(), tapPosition, {}); }

}  // namespace Kedo_Tutorials
