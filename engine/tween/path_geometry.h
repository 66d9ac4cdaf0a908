// Path shapes: sampling a linear or Catmull-Rom path once, then finding points along it by
// arc length, so that a path tween moves at an even speed whatever the spacing of its points.
#pragma once

#include "engine/tween/tween_record.h"

namespace engine::tween::detail {

// Fills the samples and lengths of `path` from its waypoints.
void BuildPath(PathData& path);
float PathLength(const PathData& path);

struct PathPoint {
  Vector3 position;
  int segment = 0;  // the segment the point lies in: from waypoint `segment` to the next
};
// The point at fraction `t` (clamped to [0, 1]) of the path's length. `cursor`, when given,
// remembers where the point was found: a tween moves a little each frame, so the next search
// usually ends in the same or the next piece.
PathPoint PointAlong(const PathData& path, float t, size_t* cursor = nullptr);
// The way the path runs from `here` (its point at `t`), looking `lookAhead` further along it.
Vector3 DirectionAlong(const PathData& path, float t, float lookAhead, Vector3 here);
// The rotation that turns a target along `direction` as `mode` says.
bool OrientationFor(PathMode mode, Vector3 direction, Quaternion& rotation);

}  // namespace engine::tween::detail
