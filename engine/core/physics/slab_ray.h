// The slab test shared by boxes (3 axes) and rectangles (2 axes): where a ray enters a shape
// given by its centre, unit axes and half sizes.
#pragma once

#include <cmath>
#include <utility>

#include "platform/math.h"

namespace engine::detail {

template <typename Vec>
struct SlabHit {
  float distance;
  Vec normal;
};

// Where the ray (unit direction) enters the shape within maxDistance. A ray that starts inside
// hits at distance 0 with the normal against its direction.
template <typename Vec, int Axes>
bool IntersectSlabs(const Vec& center, const Vec (&axes)[Axes], const float (&half)[Axes],
                    const Vec& origin, const Vec& direction, float maxDistance, SlabHit<Vec>& hit) {
  const Vec relative = origin - center;
  float enter = -Mathf::Infinity;
  float exit = Mathf::Infinity;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int i = 0; i < Axes; ++i) {
    const float start = Vec::Dot(relative, axes[i]);
    const float speed = Vec::Dot(direction, axes[i]);
    if (std::fabs(speed) < 1e-12f) {
      // Parallel to this pair of faces: inside the slab or never.
      if (std::fabs(start) > half[i]) return false;
      continue;
    }
    float entry = (-half[i] - start) / speed;
    float leave = (half[i] - start) / speed;
    if (entry > leave) std::swap(entry, leave);
    if (entry > enter) {
      enter = entry;
      enterAxis = i;
      enterSign = speed > 0.0f ? -1.0f : 1.0f;
    }
    if (leave < exit) exit = leave;
    if (enter > exit) return false;
  }
  if (exit < 0.0f) return false;  // behind the origin
  if (enter <= 0.0f || enterAxis < 0) {
    hit = {0.0f, -direction};
    return true;
  }
  if (enter > maxDistance) return false;
  hit = {enter, axes[enterAxis] * enterSign};
  return true;
}

}  // namespace engine::detail
