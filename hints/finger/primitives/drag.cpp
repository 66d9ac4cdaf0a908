/*
 * Slides a pressed finger along a list of points fixed at construction. The other constructors
 * turn their arguments into such a list and delegate to the first, which checks it. On Play the
 * press clip starts, then the finger is put on the first point and a path tween takes it through
 * the rest.
 */
#include "hints/finger/primitives/drag.h"

#include <string>

#include "hints/finger/finger_utils.h"
#include "platform/exceptions.h"

namespace Kedo_Tutorials {

std::vector<engine::Vector3> PositionsOf(const std::vector<engine::Transform*>& transforms) {
  std::vector<engine::Vector3> points;
  points.reserve(transforms.size());
  for (engine::Transform* t : transforms) points.push_back(t ? t->position() : engine::Vector3());
  return points;
}

void CheckWayPoints(const std::vector<engine::Vector3>& points, const char* who) {
  if (points.size() < 2) {
    throw engine::ArgumentException(std::string(who) + " needs at least two points");
  }
}

Drag::Drag(std::vector<engine::Vector3> positions, float seconds, PathType pathType,
           PathMode pathMode)
    : dragPositions(std::move(positions)), type(pathType), mode(pathMode) {
  // With fewer than two points CreateTweens would have an empty path, or no first point to place
  // the finger on.
  CheckWayPoints(dragPositions, "Drag");
  duration = seconds;
}

Drag::Drag(engine::Transform* start, engine::Transform* end, float seconds, PathType pathType,
           PathMode pathMode)
    : Drag(PositionsOf({start, end}), seconds, pathType, pathMode) {}

Drag::Drag(engine::Vector3 start, engine::Vector3 end, float seconds, PathType pathType,
           PathMode pathMode)
    : Drag(std::vector<engine::Vector3>{start, end}, seconds, pathType, pathMode) {}

Drag::Drag(const std::vector<engine::Transform*>& transforms, float seconds, PathType pathType,
           PathMode pathMode)
    : Drag(PositionsOf(transforms), seconds, pathType, pathMode) {}

void Drag::DefineAnimation() {
  finger->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
}

void Drag::CreateTweens() {
  FingerUtils::KillAndClear(tween);
  // The path holds only the points after the first, so the finger must already stand on the first
  // one: for A, B, C it is put on A and the path is B, C.
  PlaceFinger(dragPositions.front(), {});
  const std::span<const engine::Vector3> rest(dragPositions.data() + 1, dragPositions.size() - 1);
  tween = engine::tween::DOPath(fingerTransform(), rest, duration, type, mode).SetAs(tParams());
}

}  // namespace Kedo_Tutorials
