// 2D picking and motion: box colliders in the x/y plane, point and ray queries against them,
// and rigid bodies that fall and drift at the fixed step (no collision response).
//
// Queries see the colliders that are enabled on active objects, wherever their transforms are
// at the moment of the query, and visit them in creation order. Triggers are hit like any
// other collider.
#pragma once

#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/physics.h"

namespace engine {

class Collider2D;
namespace detail {
struct Rigidbody2DStepper;
}  // namespace detail

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;  // of the edge the ray entered; minus the ray's direction when it starts inside
  float distance = 0.0f;
  float fraction = 0.0f;  // distance over the cast's length (0 for an endless cast)

  Transform* transform() const;
  // True when something was hit.
  explicit operator bool() const { return collider != nullptr; }
};

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  // The shape's centre relative to the object, in the object's (scaled) space.
  const Vector2& offset() const { return offset_; }
  void SetOffset(const Vector2& offset) { offset_ = offset; }
  // Triggers are hit by queries like any collider.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  // Whether the world point lies inside the shape (edges included), enabled or not.
  virtual bool OverlapPoint(Vector2 point) const = 0;
  // Casts against this collider alone: where a ray with a unit direction enters it within
  // `distance`. A ray that starts inside hits at distance 0.
  virtual bool Raycast(Vector2 origin, Vector2 direction, float distance,
                       RaycastHit2D& hit) const = 0;
  // The box in world space that holds the shape (z extent 0).
  virtual Bounds bounds() const = 0;

  void Fields(FieldVisitor& v) override;
  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider2D();

 private:
  Vector2 offset_ = Vector2::zero();
  bool isTrigger_ = false;
  uint64_t creationOrder_;
};

// A rectangle that follows its object's position, z rotation and x/y scale.
class BoxCollider2D : public Collider2D {
 public:
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& size) { size_ = size; }

  bool OverlapPoint(Vector2 point) const override;
  bool Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D& hit) const override;
  Bounds bounds() const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vector2 size_ = Vector2::one();
};

class Physics2D {
 public:
  static constexpr int IgnoreRaycastLayer = Physics::IgnoreRaycastLayer;
  static constexpr int DefaultRaycastLayers = Physics::DefaultRaycastLayers;
  static constexpr int AllLayers = Physics::AllLayers;

  // The first collider (in creation order) on the layers of layerMask that contains the point.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
  // The same into the caller's vector (cleared first; its room is kept, so a vector kept across
  // frames stops allocating).
  static void OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results,
                              int layerMask = AllLayers);
  // The first results.size() colliders that contain the point, in creation order, into the
  // caller's buffer; returns how many were stored.
  static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                                  int layerMask = AllLayers);

  // The nearest collider hit by a ray of length `distance` (negative counts as 0). A collider
  // that contains the origin is hit at distance 0. A zero direction casts nowhere: it hits the
  // colliders that contain the origin, at distance 0 with a zero normal, in creation order.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                              int layerMask = DefaultRaycastLayers);
  // Every hit, nearest first (equal distances in creation order).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);
  // The same into the caller's vector (cleared first, its room kept).
  static void RaycastAll(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                         float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  // The nearest results.size() hits, nearest first, into the caller's buffer; returns how many
  // were stored.
  static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                             float distance = Mathf::Infinity,
                             int layerMask = DefaultRaycastLayers);

  // Acceleration of every rigid body with a gravity scale of 1; (0, -9.81) by default.
  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
};

// A body moved at every fixed step: a dynamic one by gravity and its velocity, a kinematic one
// by its velocity alone. Bodies do not collide.
class Rigidbody2D : public Behaviour {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  // World units per second.
  const Vector2& velocity() const { return velocity_; }
  void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
  // Degrees per second, counter-clockwise about z.
  float angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
  // Kinematic bodies ignore gravity.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale) { gravityScale_ = scale; }

  // The object's position in the x/y plane.
  Vector2 position() const;
  // Moves the object at once (keeping its z).
  void SetPosition(Vector2 position);
  // Moves the object to `position` at the next fixed step, in place of that step's drift.
  void MovePosition(Vector2 position);

  void Fields(FieldVisitor& v) override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend struct detail::Rigidbody2DStepper;
  // One fixed step of `dt` seconds; the fixed-step phase of the frame runs it for every body.
  void Step(float dt);

  Vector2 velocity_ = Vector2::zero();
  float angularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  bool isKinematic_ = false;
  bool hasMoveTarget_ = false;
  Vector2 moveTarget_;
  uint64_t creationOrder_;
};

}  // namespace engine
