// Creating the tweens of each kind.
#include "platform/tween/factory.h"

#include "engine/tween/tween_pool.h"

namespace engine::tween {

using detail::TweenKind;
using detail::TweenPool;
using detail::TweenRecord;
using detail::ValueType;

namespace {

// Shared base of the transform tweens: the kind alone tells which property is driven and whether
// it is in world or local space. The start value is not read here.
Tween TransformTween(TweenKind kind, Transform* target, Vector3 endValue, float duration) {
  TweenPool& pool = TweenPool::Get();
  const Tween handle = pool.Create(kind);
  // Find is dereferenced without a check because the handle was created just above.
  TweenRecord& r = *pool.Find(handle);
  // Negative durations become 0. With 0 as the first argument, std::max also turns NaN into 0,
  // since the comparison with NaN is false.
  r.duration = std::max(0.0f, duration);
  r.endVector = endValue;
  r.transform = target;
  r.target = target;
  // A null target is a target that is gone: the tween ends at its first advance.
  r.hasTarget = true;
  return handle;
}

// Builds on TransformTween and then adds the path to the same record. The points are copied, so
// the caller's span need not outlive the call.
Tween PathTween(TweenKind kind, Transform* target, std::span<const Vector3> path, float duration,
                PathType pathType, PathMode pathMode, int resolution) {
  const Tween handle = TransformTween(kind, target, Vector3::zero(), duration);
  TweenRecord& r = *TweenPool::Get().Find(handle);
  r.path.waypoints.assign(1, Vector3::zero());  // the start, read when the tween starts
  // The caller's points follow the placeholder: a path of 3 points gives 4 waypoints, with the
  // first given point at index 1.
  r.path.waypoints.insert(r.path.waypoints.end(), path.begin(), path.end());
  r.path.type = pathType;
  r.path.mode = pathMode;
  // Zero or negative resolutions are raised to 1.
  r.path.resolution = std::max(1, resolution);
  // The last point doubles as the end value. An empty path keeps the zero vector from above and
  // has the placeholder as its sole waypoint.
  if (!path.empty()) r.endVector = path.back();
  return handle;
}

// Shared base of the tweens that drive a plain value. The end value always travels as a Vector3,
// and the type tells how many of its components count. Unlike TransformTween, it sets no target.
Tween ValueTween(TweenKind kind, ValueType type, Vector3 endValue, float duration) {
  TweenPool& pool = TweenPool::Get();
  const Tween handle = pool.Create(kind);
  TweenRecord& r = *pool.Find(handle);
  r.duration = std::max(0.0f, duration);
  r.valueType = type;
  r.endVector = endValue;
  return handle;
}

// The pointer loses its static type here, so the type argument must match what it points to; the
// DOTo overloads below pair them. Only the address is stored, which means the variable has to stay
// alive for as long as the tween may use it.
Tween PointerTween(void* value, ValueType type, Vector3 endValue, float duration) {
  const Tween handle = ValueTween(TweenKind::Value, type, endValue, duration);
  TweenPool::Get().Find(handle)->value = value;
  return handle;
}

}  // namespace

Tween DOTo(float* value, float endValue, float duration) {
  // Unused components are filled with zero: an end value of 5 is stored as (5, 0, 0).
  return PointerTween(value, ValueType::Float, {endValue, 0.0f, 0.0f}, duration);
}
Tween DOTo(Vector2* value, Vector2 endValue, float duration) {
  return PointerTween(value, ValueType::Vector2, {endValue.x, endValue.y, 0.0f}, duration);
}
Tween DOTo(Vector3* value, Vector3 endValue, float duration) {
  return PointerTween(value, ValueType::Vector3, endValue, duration);
}

// Works through a getter and setter instead of an address. Both are moved into the record and
// neither is called here. Whatever they capture must stay valid while the tween holds them.
Tween DOTo(Delegate<float()> getter, Delegate<void(float)> setter, float endValue, float duration) {
  const Tween handle =
      ValueTween(TweenKind::Accessor, ValueType::Float, {endValue, 0.0f, 0.0f}, duration);
  TweenRecord& r = *TweenPool::Get().Find(handle);
  r.callbacks.getFloat = std::move(getter);
  r.callbacks.setFloat = std::move(setter);
  return handle;
}
Tween DOTo(Delegate<Vector2()> getter, Delegate<void(Vector2)> setter, Vector2 endValue,
           float duration) {
  const Tween handle =
      ValueTween(TweenKind::Accessor, ValueType::Vector2, {endValue.x, endValue.y, 0.0f}, duration);
  TweenRecord& r = *TweenPool::Get().Find(handle);
  // The callback slots are separate for each value type, so the slots filled here must agree with
  // the ValueType passed above.
  r.callbacks.getVector2 = std::move(getter);
  r.callbacks.setVector2 = std::move(setter);
  return handle;
}
Tween DOTo(Delegate<Vector3()> getter, Delegate<void(Vector3)> setter, Vector3 endValue,
           float duration) {
  const Tween handle = ValueTween(TweenKind::Accessor, ValueType::Vector3, endValue, duration);
  TweenRecord& r = *TweenPool::Get().Find(handle);
  r.callbacks.getVector3 = std::move(getter);
  r.callbacks.setVector3 = std::move(setter);
  return handle;
}

Tween DOMove(Transform* target, Vector3 endValue, float duration) {
  return TransformTween(TweenKind::Move, target, endValue, duration);
}
Tween DOLocalMove(Transform* target, Vector3 endValue, float duration) {
  return TransformTween(TweenKind::LocalMove, target, endValue, duration);
}
Tween DOScale(Transform* target, Vector3 endValue, float duration) {
  return TransformTween(TweenKind::Scale, target, endValue, duration);
}
Tween DOScale(Transform* target, float endValue, float duration) {
  // Spreads one factor over the three axes, so 2 becomes (2, 2, 2).
  return TransformTween(TweenKind::Scale, target, Vector3::one() * endValue, duration);
}
Tween DORotate(Transform* target, Vector3 endValue, float duration) {
  // Rotations keep their end value as the Vector3 given, with no conversion at this point.
  return TransformTween(TweenKind::Rotate, target, endValue, duration);
}
Tween DOLocalRotate(Transform* target, Vector3 endValue, float duration) {
  return TransformTween(TweenKind::LocalRotate, target, endValue, duration);
}

Tween DOPath(Transform* target, std::span<const Vector3> path, float duration, PathType pathType,
             PathMode pathMode, int resolution) {
  // Differs from DOLocalPath only in the kind passed on.
  return PathTween(TweenKind::Path, target, path, duration, pathType, pathMode, resolution);
}
Tween DOLocalPath(Transform* target, std::span<const Vector3> path, float duration,
                  PathType pathType, PathMode pathMode, int resolution) {
  return PathTween(TweenKind::LocalPath, target, path, duration, pathType, pathMode, resolution);
}

// Both ends are known at creation, so they go into startFloat and endFloat rather than endVector.
// There is no target and no stored address; the value goes out through the callback alone.
Tween DOVirtual::Float(float from, float to, float duration, FloatCallback onVirtualUpdate) {
  TweenPool& pool = TweenPool::Get();
  const Tween handle = pool.Create(TweenKind::Float);
  TweenRecord& r = *pool.Find(handle);
  r.duration = std::max(0.0f, duration);
  r.startFloat = from;
  r.endFloat = to;
  r.callbacks.onFloat = std::move(onVirtualUpdate);
  return handle;
}

Tween DOVirtual::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
  TweenPool& pool = TweenPool::Get();
  const Tween handle = pool.Create(TweenKind::DelayedCall);
  TweenRecord& r = *pool.Find(handle);
  // The wait is the tween's one pass, so Complete and Kill(true) make the call at once.
  r.duration = std::max(0.0f, delay);
  r.ease = Ease::Linear;
  // With ignoreTimeScale set, the record is marked as unscaled.
  r.unscaled = ignoreTimeScale;
  r.callbacks.onDelayed = std::move(callback);
  return handle;
}

}  // namespace engine::tween
