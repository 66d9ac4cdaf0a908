/*
 * Answers point and ray queries against the enabled 2D colliders, and holds the global gravity.
 * Each query walks the list in creation order, drops dying colliders and those off the mask with
 * Queryable, and then tests the shape. Point queries keep creation order and can stop early; ray
 * queries must visit every collider, because a later one may be nearer. Nothing here is cached
 * between queries.
 */
#include "platform/physics2d.h"

#include <algorithm>

#include "engine/core/physics/box_point_test.h"
#include "engine/core/physics/collider_registry.h"
#include "engine/core/physics/nearest_hits.h"
#include "platform/objects/game_object.h"
#include "platform/static_state.h"

namespace engine {

namespace {

constexpr Vector2 kDefaultGravity(0.0f, -9.81f);
Vector2 gravityNow = kDefaultGravity;
// Puts gravity back to the default, so a value from SetGravity does not outlive a static reset.
NL_STATIC_RESET([] { gravityNow = kDefaultGravity; });

bool Queryable(const Collider2D& collider, int layerMask) {
  // Comes before the mask shortcut, so a query of all layers skips dying colliders too.
  if (collider.isDying()) return false;
  // Every layer passes all layers: the object need not be looked at.
  if (layerMask == Physics2D::AllLayers) return true;
  const int layer = collider.gameObject()->layer();
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// Point queries visit every collider: a plain box (nearly all of them) is tested inline,
// without a virtual call.
class PointTest {
 public:
  explicit PointTest(Vector2 point) : point_(point) {}
  bool Holds(const Collider2D& collider) const {
    // Compares the exact type, which is what makes the cast below valid. A type derived from
    // BoxCollider2D does not match and goes through the virtual call, so its own OverlapPoint is
    // respected.
    return &collider.type() == boxType_
               ? detail::BoxHoldsPoint(static_cast<const BoxCollider2D&>(collider), point_)
               : collider.OverlapPoint(point_);
  }

 private:
  Vector2 point_;
  // Looked up once for each query, not once for each collider.
  const ComponentType* boxType_ = &ComponentTypeOf<BoxCollider2D>();
};

// Calls onHit for every collider the ray hits, in creation order.
template <class OnHit>
void CastAgainstAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                    OnHit&& onHit) {
  // Normalising a zero direction keeps it zero: such a cast only finds what holds the origin.
  const Vector2 unit = direction.normalized();
  // A negative or NaN distance becomes 0, so the cast still finds colliders that hold the origin.
  // The 3D casts return nothing in that case.
  const float length = distance > 0.0f ? distance : 0.0f;
  detail::EnabledColliders2D().ForEach([&](Collider2D* collider) {
    if (!Queryable(*collider, layerMask)) return;
    // A fresh hit for each collider, so no field carries over from the one before.
    RaycastHit2D hit;
    if (collider->Raycast(origin, unit, length, hit)) onHit(hit);
  });
}

}  // namespace

// Where several colliders hold the point, the one created first is returned; null means that none
// does.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  Collider2D* found = nullptr;
  const PointTest test(point);
  detail::EnabledColliders2D().ForEachWhile([&](Collider2D* c) {
    if (Queryable(*c, layerMask) && test.Holds(*c)) found = c;
    // False ends the walk, so colliders after the first match are not tested.
    return found == nullptr;
  });
  return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> found;
  OverlapPointAll(point, found, layerMask);
  return found;
}

void Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, int layerMask) {
  // Lets callers reuse one vector: old contents go, the capacity stays.
  results.clear();
  const PointTest test(point);
  detail::EnabledColliders2D().ForEach([&](Collider2D* c) {
    if (Queryable(*c, layerMask) && test.Holds(*c)) results.push_back(c);
  });
}

// Fills the buffer in creation order and drops whatever no longer fits. A full buffer may
// therefore mean that more colliders hold the point.
int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
  size_t count = 0;
  // Needed because the walk below writes before it compares the count with the size; with no room,
  // the first match would land outside the buffer.
  if (results.empty()) return 0;
  const PointTest test(point);
  // A point test runs no callback, so the list holds still while it is walked.
  detail::EnabledColliders2D().ForEachWhile([&](Collider2D* c) {
    if (Queryable(*c, layerMask) && test.Holds(*c)) results[count++] = c;
    // With room for two, the second match makes this 2 < 2, which is false and ends the walk.
    return count < results.size();
  });
  return static_cast<int>(count);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  // A default hit tests false, which marks that nothing has been found yet. It is also what the
  // caller gets when the cast misses.
  RaycastHit2D nearest;
  CastAgainstAll(origin, direction, distance, layerMask, [&nearest](const RaycastHit2D& hit) {
    // Strictly nearer: of equal distances the first created wins.
    if (!nearest || hit.distance < nearest.distance) nearest = hit;
  });
  return nearest;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> hits;
  RaycastAll(origin, direction, hits, distance, layerMask);
  return hits;
}

void Physics2D::RaycastAll(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                           float distance, int layerMask) {
  results.clear();
  CastAgainstAll(origin, direction, distance, layerMask,
                 [&results](const RaycastHit2D& hit) { results.push_back(hit); });
  // Colliders that hold the origin hit at distance 0 and so come first, in creation order among
  // themselves.
  std::stable_sort(
      results.begin(), results.end(),
      [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance, int layerMask) {
  // Unlike OverlapPointNonAlloc, this cannot stop once the buffer is full: a nearer hit found
  // later pushes out the farthest one kept.
  detail::NearestHits<RaycastHit2D> nearest(results);
  CastAgainstAll(origin, direction, distance, layerMask,
                 [&nearest](const RaycastHit2D& hit) { nearest.Offer(hit); });
  return nearest.count();
}

Vector2 Physics2D::gravity() { return gravityNow; }

void Physics2D::SetGravity(Vector2 gravity) { gravityNow = gravity; }

}  // namespace engine
