/*
 * Casts rays against the enabled 3D colliders and reports the nearest hit, all hits, or as many of
 * the nearest as fit in a buffer. Every query goes through CastAgainstAll, which normalises the
 * ray, filters colliders and passes on hits in creation order. The callers differ only in what
 * they keep, and they all use that order to settle equal distances.
 */
#include "platform/physics.h"

#include <algorithm>

#include "engine/core/physics/collider_registry.h"
#include "engine/core/physics/nearest_hits.h"
#include "platform/objects/game_object.h"

namespace engine {

namespace {

bool OnMaskedLayer(const Collider& collider, int layerMask) {
  const int layer = collider.gameObject()->layer();
  // Bit n of the mask stands for layer n: mask 5 lets layers 0 and 2 through. The unsigned cast
  // makes the shift bring in zeros even for a negative mask such as -1.
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// Calls onHit for every collider the ray hits, in creation order.
template <class OnHit>
void CastAgainstAll(Ray ray, float maxDistance, int layerMask, OnHit&& onHit) {
  ray.direction =
      ray.direction.normalized();  // distances are in world units even for a hand-made ray
  // Written as a negation so that a NaN distance is refused along with negative ones.
  if (ray.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return;
  // The list is being iterated here, so nothing called from the loop may enable, disable or free a
  // collider.
  detail::EnabledColliders().ForEach([&](Collider* collider) {
    // A collider that is being destroyed can still be listed, and must no longer be hit.
    if (collider->isDying() || !OnMaskedLayer(*collider, layerMask)) return;
    RaycastHit hit;
    if (collider->Raycast(ray, hit, maxDistance)) onHit(hit);
  });
}

}  // namespace

// The caller's hit is left as it was when nothing is found, so look at the result before using it.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  CastAgainstAll(ray, maxDistance, layerMask, [&](const RaycastHit& candidate) {
    // Strictly nearer: of equal distances the first created wins.
    if (!found || candidate.distance < hit.distance) hit = candidate;
    found = true;
  });
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(Ray(origin, direction), ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  RaycastAll(ray, hits, maxDistance, layerMask);
  return hits;
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance,
                         int layerMask) {
  // Old results go even when the ray misses. The vector keeps its capacity, so reusing one across
  // calls saves allocations.
  results.clear();
  CastAgainstAll(ray, maxDistance, layerMask,
                 [&results](const RaycastHit& hit) { results.push_back(hit); });
  // Hits arrive in creation order and the stable sort keeps it for equal distances: 3, 1, 3
  // becomes 1, then the earlier 3, then the later one.
  std::stable_sort(results.begin(), results.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask) {
  // Works directly in the caller's buffer. With room for two, hits at 5, 3 and 4 leave 3 and 4,
  // and the count is 2. An empty buffer gives 0.
  detail::NearestHits<RaycastHit> nearest(results);
  CastAgainstAll(ray, maxDistance, layerMask,
                 [&nearest](const RaycastHit& hit) { nearest.Offer(hit); });
  return nearest.count();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) {
  return RaycastAll(Ray(origin, direction), maxDistance, layerMask);
}

}  // namespace engine
