// Drag and drop: press at the first point, slide along the others, lift at the last; once per
// pass. Its timeline is one sequence of three parts (press, drag, lift); ease and speed apply
// to the drag alone.
#pragma once

#include <vector>

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class DragNDrop : public TutorialPrimitive<DragNDrop> {
 public:
  using PathType = engine::tween::PathType;
  using PathMode = engine::tween::PathMode;

  std::vector<engine::Vector3> wayPoints;
  PathType type = PathType::Linear;
  PathMode mode = PathMode::Ignore;
  engine::tween::Sequence drag;
  engine::tween::Tween tapDownTween;
  engine::tween::Tween dragTween;
  engine::tween::Tween tapUpTween;

  // `seconds` for the drag between press and lift (a speed in units per second when speed
  // based); at least two points.
  DragNDrop(engine::Vector3 start, engine::Vector3 end, float seconds);
  DragNDrop(engine::Vector3 start, engine::Vector3 end, float seconds, PathType pathType,
            PathMode pathMode);
  DragNDrop(const std::vector<engine::Transform*>& transforms, float seconds, PathType pathType,
            PathMode pathMode);
  DragNDrop(std::vector<engine::Vector3> points, float seconds, PathType pathType,
            PathMode pathMode);

  DragNDrop& OnWayPointChange(Callback c) { return Add(onWaypointChangeCallbacks, std::move(c)); }
  DragNDrop& SetPathMode(PathMode value);
  DragNDrop& SetPathType(PathType value);
  DragNDrop& SetEase(engine::tween::Ease value) override;
  // The drag's seconds become units per second.
  DragNDrop& SetSpeedBase(bool value = true);
  // True: runs on unscaled time.
  DragNDrop& SetUpdate(bool value);

  void Kill() override;

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;

 private:
  float DragSeconds() const;
};

}  // namespace Kedo_Tutorials
