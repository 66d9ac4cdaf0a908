// A drag: the finger presses at the first point and slides, pressed, along the others.
#pragma once

#include <vector>

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class Drag : public TutorialPrimitive<Drag> {
 public:
  using PathType = engine::tween::PathType;
  using PathMode = engine::tween::PathMode;

  std::vector<engine::Vector3> dragPositions;
  PathType type = PathType::Linear;
  PathMode mode = PathMode::Ignore;

  // At least two points (an argument error otherwise); `seconds` for the whole way (a speed
  // in units per second when speed based).
  Drag(std::vector<engine::Vector3> positions, float seconds, PathType pathType = PathType::Linear,
       PathMode pathMode = PathMode::Ignore);
  Drag(engine::Transform* start, engine::Transform* end, float seconds,
       PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Ignore);
  Drag(engine::Vector3 start, engine::Vector3 end, float seconds,
       PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Ignore);
  Drag(const std::vector<engine::Transform*>& transforms, float seconds,
       PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Ignore);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;
};

// The positions of transforms (a missing one counts as the origin); shared with DragNDrop.
std::vector<engine::Vector3> PositionsOf(const std::vector<engine::Transform*>& transforms);
// Two points or more, else an argument error naming `who`.
void CheckWayPoints(const std::vector<engine::Vector3>& points, const char* who);

}  // namespace Kedo_Tutorials
