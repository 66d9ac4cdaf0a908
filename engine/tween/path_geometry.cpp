/*
 * Turns a path's waypoints into a chain of samples with running lengths, then answers questions
 * about position, direction and rotation from it. BuildPath has to run first, since the queries
 * read the samples and lengths and not the waypoints. A query turns a fraction of the total length
 * into a distance, finds the piece between two samples that holds it and interpolates linearly
 * inside that piece. DirectionAlong takes a second point further on, and OrientationFor turns the
 * difference into a rotation. The three sample arrays grow together, so one index fits them all.
 */
#include "engine/tween/path_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::tween::detail {

namespace {

// Gives p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the tangents, (p2 - p0) / 2 at p1 and
// (p3 - p1) / 2 at p2.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// The curve's end tangents come from mirrored neighbours, so it leaves and enters the ends
// heading along the first and last segments.
Vector3 Neighbour(const std::vector<Vector3>& w, int index) {
  // Needs at least two waypoints. With w[0] at x = 0 and w[1] at x = 10, index -1 gives x = -10.
  const int last = static_cast<int>(w.size()) - 1;
  if (index < 0) return 2.0f * w[0] - w[1];
  if (index > last) return 2.0f * w[last] - w[last - 1];
  return w[index];
}

void AddSample(PathData& path, Vector3 point, int segment) {
  // A running total that never falls, which the binary search in PieceAt relies on.
  const float length = path.samples.empty() ? 0.0f
                                            : path.sampleLengths.back() +
                                                  Vector3::Distance(path.samples.back(), point);
  path.samples.push_back(point);
  path.sampleLengths.push_back(length);
  path.sampleSegment.push_back(segment);
}

}  // namespace

void BuildPath(PathData& path) {
  path.samples.clear();
  path.sampleLengths.clear();
  path.sampleSegment.clear();
  const auto& w = path.waypoints;
  const int segments = static_cast<int>(w.size()) - 1;
  const int steps = path.type == PathType::CatmullRom ? std::max(1, path.resolution) : 1;
  for (int s = 0; s < segments; ++s) {
    for (int k = 0; k < steps; ++k) {
      // u stops short of 1, because the next segment's first sample is the shared waypoint: 4
      // steps give 0, 0.25, 0.5 and 0.75.
      const float u = static_cast<float>(k) / static_cast<float>(steps);
      const Vector3 point =
          steps == 1 ? w[s]
                     : CatmullRom(Neighbour(w, s - 1), w[s], w[s + 1], Neighbour(w, s + 2), u);
      AddSample(path, point, s);
    }
  }
  // Closes the chain at the last waypoint; a lone waypoint is filed under segment 0.
  if (!w.empty()) AddSample(path, w.back(), std::max(0, segments - 1));
}

float PathLength(const PathData& path) {
  return path.sampleLengths.empty() ? 0.0f : path.sampleLengths.back();
}

namespace {

// The piece from sample k to k + 1 that holds `distance`.
size_t PieceAt(const std::vector<float>& lengths, float distance, size_t* cursor) {
  const size_t pieces = lengths.size() - 1;
  if (cursor) {
    for (size_t k = *cursor; k < pieces && k <= *cursor + 1; ++k) {
      if (lengths[k] <= distance && (distance < lengths[k + 1] || k + 1 == pieces)) {
        *cursor = k;
        return k;
      }
    }
  }
  // Leaving the first and last lengths out of the search keeps k a valid piece. With lengths 0, 3,
  // 7, both distance 3 and distance 7 give k = 1.
  const auto above = std::upper_bound(lengths.begin() + 1, lengths.end() - 1, distance);
  const size_t k = static_cast<size_t>(above - lengths.begin()) - 1;
  if (cursor) *cursor = k;
  return k;
}

}  // namespace

PathPoint PointAlong(const PathData& path, float t, size_t* cursor) {
  if (path.samples.size() < 2) {
    return {path.samples.empty() ? Vector3::zero() : path.samples.front(), 0};
  }
  t = std::clamp(t, 0.0f, 1.0f);
  const float distance = t * PathLength(path);
  const auto& lengths = path.sampleLengths;
  const size_t k = PieceAt(lengths, distance, cursor);
  const float piece = lengths[k + 1] - lengths[k];
  // Coincident waypoints make a piece of zero length, which must not be divided by.
  const float f = piece > 0.0f ? (distance - lengths[k]) / piece : 0.0f;
  return {Vector3::LerpUnclamped(path.samples[k], path.samples[k + 1], f), path.sampleSegment[k]};
}

Vector3 DirectionAlong(const PathData& path, float t, float lookAhead, Vector3 here) {
  const float ahead = std::min(1.0f, t + std::max(lookAhead, 0.001f));
  Vector3 direction = PointAlong(path, ahead).position - here;
  // At the end of the path both points coincide, so the last piece supplies the direction.
  if (direction.sqrMagnitude() < 1e-12f && path.samples.size() >= 2) {
    direction = path.samples.back() - path.samples[path.samples.size() - 2];
  }
  return direction;
}

namespace {

// The turn about z that points the x axis along (x, y), built from half-angle identities
// rather than trigonometry: this runs for every turning path tween every frame.
Quaternion TurnAboutZ(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  const float c = x / length;
  // For (0, 1), c is 0 and both halves are about 0.707, a quarter turn. The max keeps rounding
  // from putting a negative number under the root.
  const float halfCos = std::sqrt(std::max(0.0f, (1.0f + c) * 0.5f));
  const float halfSin = std::copysign(std::sqrt(std::max(0.0f, (1.0f - c) * 0.5f)), y);
  return Quaternion(0.0f, 0.0f, halfSin, halfCos);
}

}  // namespace

bool OrientationFor(PathMode mode, Vector3 direction, Quaternion& rotation) {
  if (mode == PathMode::Ignore || direction.sqrMagnitude() < 1e-12f) return false;
  switch (mode) {
    case PathMode::Full3D:
      rotation = Quaternion::LookRotation(direction);
      return true;
    // Side view: the target's right side leads.
    case PathMode::Sidescroller2D:
      // A direction purely along z has no heading in the plane, and TurnAboutZ would divide by
      // zero.
      if (direction.x * direction.x + direction.y * direction.y < 1e-12f) return false;
      rotation = TurnAboutZ(direction.x, direction.y);
      return true;
    // Seen from above: the target's up side leads (a quarter turn less).
    case PathMode::TopDown2D:
      if (direction.x * direction.x + direction.y * direction.y < 1e-12f) return false;
      rotation = TurnAboutZ(direction.y, -direction.x);
      return true;
    case PathMode::Ignore:
      break;
  }
  return false;
}

}  // namespace engine::tween::detail
