#include "platform/physics.h"

#include <algorithm>

#include "engine/core/physics/collider_registry.h"
#include "platform/objects/game_object.h"

namespace engine {

namespace {

bool OnMaskedLayer(const Collider& collider, int layerMask) {
  const int layer = collider.gameObject()->layer();
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// Calls onHit for every collider the ray hits, in creation order.
template <class OnHit>
void CastAgainstAll(Ray ray, float maxDistance, int layerMask, OnHit&& onHit) {
  ray.direction =
      ray.direction.normalized();  // distances are in world units even for a hand-made ray
  if (ray.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return;
  detail::EnabledColliders().ForEach([&](Collider* collider) {
    if (collider->isDying() || !OnMaskedLayer(*collider, layerMask)) return;
    RaycastHit hit;
    if (collider->Raycast(ray, hit, maxDistance)) onHit(hit);
  });
}

}  // namespace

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
  CastAgainstAll(ray, maxDistance, layerMask,
                 [&hits](const RaycastHit& hit) { hits.push_back(hit); });
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) {
  return RaycastAll(Ray(origin, direction), maxDistance, layerMask);
}

}  // namespace engine
