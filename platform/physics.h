// 3D picking: box colliders, ray casts against them, and the named layers that masks select.
//
// Queries see the colliders that are enabled on active objects, wherever their transforms are
// at the moment of the query. Triggers are hit like any other collider (there is no collision
// response that they would opt out of).
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/camera.h"
#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/fields.h"

namespace engine {

class Collider;
class GameObject;

// Axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  // Faces included.
  constexpr bool Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Grows the box to take in the point.
  constexpr void Encapsulate(Vector3 p) {
    const Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // of the face the ray entered; minus the ray's direction when it starts inside
  float distance = 0.0f;
  Collider* collider = nullptr;

  Transform* transform() const;
  GameObject* gameObject() const;
};

// A set of layers, one bit per layer (0..31), and the layer names.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int value) : value(value) {}  // NOLINT(google-explicit-constructor)
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of the layer, or "" for an unnamed or invalid layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask(std::initializer_list<std::string_view>{std::string_view(names)...});
  }
  // Names a layer (0..31; others throw ArgumentOutOfRangeException). Layers 0 "Default",
  // 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are named from the start.
  static void SetLayerName(int layer, std::string name);
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // Triggers are hit by queries like any collider.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  // The box in world space that holds the collider.
  virtual Bounds bounds() const = 0;
  // Casts against this collider alone (enabled or not): the nearest point within maxDistance.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

  void Fields(FieldVisitor& v) override;
  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider();

 private:
  bool isTrigger_ = false;
  uint64_t creationOrder_;
};

// A box in its object's space: it moves, turns and scales with the transform. A size or scale
// of 0 on an axis gives a flat box, which rays still hit.
class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) { center_ = center; }
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size) { size_ = size; }

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vector3 center_ = Vector3::zero();
  Vector3 size_ = Vector3::one();
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = -1;

  // The nearest collider the ray hits within maxDistance on the layers of layerMask. A ray that
  // starts inside a collider hits it at distance 0. A zero direction hits nothing.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  // Every hit, nearest first (equal distances in creation order).
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                            float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers);
  // The same into the caller's vector (cleared first; its room is kept).
  static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& results,
                         float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  // The nearest results.size() hits, nearest first, into the caller's buffer; returns how many
  // were stored.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                             float maxDistance = Mathf::Infinity,
                             int layerMask = DefaultRaycastLayers);
};

// A layer mask in a scene file: a number, or a list of layer names.
template <>
struct FieldTraits<LayerMask> {
  static bool Read(LayerMask& field, const FieldReader& v);
  static const FieldType& Type() {
    static const FieldType type{
        "layer mask", &CopyByAssignment<LayerMask>,
        [](void* f, const FieldReader& v) { return Read(*static_cast<LayerMask*>(f), v); }};
    return type;
  }
};

}  // namespace engine
