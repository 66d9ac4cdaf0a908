/*
 * Plays the pointing clip for a direction at a point or on a live parent, in passes of
 * POINT_ANIM_LENGTH whichever direction is chosen.
 */
#include "hints/finger/primitives/point.h"

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

namespace {

FingerAnimations PointClip(Directions direction) {
  switch (direction) {
    case Directions::Up:
      return FingerAnimations::Point_Up;
    case Directions::Down:
      return FingerAnimations::Point_Down;
    case Directions::Left:
      return FingerAnimations::Point_Left;
    case Directions::Right:
      return FingerAnimations::Point_Right;
  }
  // Reached only by a value that no case handles; it points up.
  return FingerAnimations::Point_Up;
}

}  // namespace

Point::Point(engine::Vector3 position, Directions direction_)
    : pointPosition(position), direction(direction_) {}

Point::Point(engine::Transform* transform, Directions direction_)
    : pointPosition(transform ? transform->position() : engine::Vector3()),
      parent(transform),
      direction(direction_) {}

// Leaves pointPosition alone, which stays the fallback if the new parent dies. A timeline already
// running keeps the parent it started with.
Point& Point::SetParent(engine::Transform* value) {
  parent = value;
  return *this;
}

void Point::DefineAnimation() {
  finger->SetAnimation(PointClip(direction), FingerAnimations::None, true);
}

void Point::CreateTweens() {
  StartPointTimeline(FingerUtils::POINT_ANIM_LENGTH(), pointPosition, parent);
}

}  // namespace Kedo_Tutorials
