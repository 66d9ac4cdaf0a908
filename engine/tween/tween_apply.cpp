// What each kind of tween reads when it starts and writes as it runs.
#include <algorithm>
#include <cmath>

#include "engine/tween/ease_curves.h"
#include "engine/tween/path_geometry.h"
#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_timeline.h"
#include "engine/tween/tween_value.h"
#include "platform/log.h"

namespace engine::tween::detail {

namespace {

// Slerp with the arc measured once at the start: two sines per frame, not an arc tangent too.
void MeasureArc(TweenRecord& r) {
  // Both ends are normalised first, because their dot product is the cosine of the arc only for
  // unit quaternions.
  Quaternion& a = r.startRotation;
  Quaternion& b = r.endRotation;
  a = Quaternion::Normalize(a);
  b = Quaternion::Normalize(b);
  // q and -q are the same rotation, so flipping one end picks the shorter way: a turn from 0 to
  // 270 degrees runs 90 degrees backwards.
  if (Quaternion::Dot(a, b) < 0.0f) b = Quaternion(-b.x, -b.y, -b.z, -b.w);
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float dot = std::clamp(Quaternion::Dot(a, b), -1.0f, 1.0f);
  // The angle between the quaternions is half the turn: 45 degrees for a quarter turn.
  r.arcAngle = std::acos(dot);
  r.arcSine = std::sin(r.arcAngle);
}

Quaternion AlongArc(const TweenRecord& r, float t) {
  const Quaternion& a = r.startRotation;
  const Quaternion& b = r.endRotation;
  float wa = 1.0f - t;
  float wb = t;
  // MeasureArc leaves an arc of at most 90 degrees, so a tiny sine means nearly equal rotations.
  // The plain linear weights serve there and avoid dividing by almost zero.
  if (r.arcSine > 1e-6f) {
    wa = std::sin(wa * r.arcAngle) / r.arcSine;
    wb = std::sin(wb * r.arcAngle) / r.arcSine;
  }
  const Quaternion q(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                     a.w * wa + b.w * wb);
  // Rounding drifts the length a little; an overshooting ease could too.
  const float scale = 1.0f / std::sqrt(Quaternion::Dot(q, q));
  return Quaternion(q.x * scale, q.y * scale, q.z * scale, q.w * scale);
}

// A getter that throws leaves the start where it was (zero), with the error logged.
Vector3 GetThroughAccessor(const TweenRecord& r) {
  const TweenCallbacks& c = r.callbacks;
  try {
    switch (r.valueType) {
      case ValueType::Float:
        // A float travels in x and a Vector2 in x and y, the rest zero, so one interpolation and
        // one distance formula serve the three value types.
        return c.getFloat ? Vector3(c.getFloat(), 0.0f, 0.0f) : r.startVector;
      case ValueType::Vector2:
        if (c.getVector2) {
          const Vector2 v = c.getVector2();
          return {v.x, v.y, 0.0f};
        }
        return r.startVector;
      case ValueType::Vector3:
        return c.getVector3 ? c.getVector3() : r.startVector;
    }
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  return r.startVector;
}

// Returns whether the tween still lives: the setter may end it.
bool SetThroughAccessor(uint32_t slot, const TweenRecord& r, const Vector3& value) {
  // Taken before the setter runs: ending the tween raises the number in the record, so reading it
  // afterwards would no longer identify this tween.
  const uint32_t generation = r.generation;
  const TweenCallbacks& c = r.callbacks;
  try {
    switch (r.valueType) {
      case ValueType::Float:
        if (c.setFloat) c.setFloat(value.x);
        break;
      case ValueType::Vector2:
        if (c.setVector2) c.setVector2(Vector2(value.x, value.y));
        break;
      case ValueType::Vector3:
        if (c.setVector3) c.setVector3(value);
        break;
    }
  } catch (...) {
    // A throwing setter is logged but does not end the tween; only the lookup below decides that.
    Debug::LogException(std::current_exception());
  }
  return TweenPool::Get().FindSlot(slot, generation) != nullptr;
}

// Called from Start, not at creation, so a tween sets off from wherever its target is by then.
// Kinds without a case keep the start they were given.
void CaptureStart(TweenRecord& r, Transform& t) {
  switch (r.kind) {
    case TweenKind::Move:
      r.startVector = t.position();
      break;
    case TweenKind::LocalMove:
      r.startVector = t.localPosition();
      break;
    case TweenKind::Scale:
      r.startVector = t.localScale();
      break;
    case TweenKind::Rotate:
      r.startRotation = t.rotation();
      // The end is stored as Euler angles and converted once here; MeasureArc may then flip its
      // sign, so endRotation is final only after that call.
      r.endRotation = Quaternion::Euler(r.endVector);
      MeasureArc(r);
      break;
    case TweenKind::LocalRotate:
      r.startRotation = t.localRotation();
      r.endRotation = Quaternion::Euler(r.endVector);
      MeasureArc(r);
      break;
    case TweenKind::Path:
    case TweenKind::LocalPath:
      // The first waypoint is a place kept for the target's current position, so the list must not
      // be empty and the samples cannot be built any earlier.
      r.path.waypoints.front() = r.kind == TweenKind::Path ? t.position() : t.localPosition();
      BuildPath(r.path);
      break;
    default:
      break;
  }
}

// How far the tween goes, for a duration given as a speed.
float Distance(const TweenRecord& r) {
  // Reads the captured start, the measured rotations or the built path, so it is only right after
  // Start has filled them in.
  switch (r.kind) {
    case TweenKind::Move:
    case TweenKind::LocalMove:
    case TweenKind::Scale:
    case TweenKind::Value:
    case TweenKind::Accessor:
      return Vector3::Distance(r.startVector, r.endVector);
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
      return Quaternion::Angle(r.startRotation, r.endRotation);
    case TweenKind::Path:
    case TweenKind::LocalPath:
      return PathLength(r.path);
    case TweenKind::Float:
      return std::fabs(r.endFloat - r.startFloat);
    default:
      return r.duration;  // delayed calls and sequences have no distance: seconds stay
  }
}

void Orient(TweenRecord& r, Transform& t, float eased, Vector3 here) {
  // A negative lookAhead means no turning. Tween::SetLookAt stores 0 to 1, so even a call with 0
  // gets past this check.
  if (r.path.lookAhead < 0.0f) return;
  Quaternion rotation;
  const Vector3 direction = DirectionAlong(r.path, eased, r.path.lookAhead, here);
  // On false nothing was written to rotation, and the target keeps the one it has.
  if (!OrientationFor(r.path.mode, direction, rotation)) return;
  if (r.kind == TweenKind::Path) {
    t.SetRotation(rotation);
  } else {
    t.SetLocalRotation(rotation);
  }
}

void ApplyPath(TweenRecord& r, Transform& t, float eased) {
  // PointAlong clamps its fraction, so an ease that overshoots holds the target at the end of the
  // path instead of running past it.
  const PathPoint point = PointAlong(r.path, eased, &r.path.cursor);
  const int last = static_cast<int>(r.path.waypoints.size()) - 1;
  // Elsewhere this is the waypoint that begins the current segment; at the end it is the last
  // waypoint itself. Four waypoints give 0, 1, 2 and finally 3. The small tolerance absorbs
  // rounding in the ease.
  r.path.reached = eased >= 1.0f - 1e-6f ? last : point.segment;
  if (r.kind == TweenKind::Path) {
    t.SetPosition(point.position);
  } else {
    t.SetLocalPosition(point.position);
  }
  Orient(r, t, eased, point.position);
}

}  // namespace

// The order matters: the start value is read first, the distance needs it, and onStart comes last
// so that it sees the final duration.
bool Start(uint32_t slot) {
  TweenRecord& r = TweenPool::Get().At(slot);
  r.started = true;
  if (Transform* t = r.transform.get()) CaptureStart(r, *t);
  if (r.kind == TweenKind::Value && r.value) r.startVector = ReadValue(r);
  if (r.kind == TweenKind::Accessor) r.startVector = GetThroughAccessor(r);
  if (r.speedBased) {
    r.speedBased = false;
    // Until now duration held a speed: 10 units at 4 per second become 2.5 seconds. Clearing the
    // flag keeps the result from being converted again, and a speed of zero or less gives a
    // duration of 0.
    r.duration = r.duration > 0.0f ? Distance(r) / r.duration : 0.0f;
  }
  return Call(r.callbacks.onStart, slot, r.generation);
}

bool Apply(uint32_t slot, TweenRecord& r, float t) {
  // Looked up on each call, so a tween without its own ease follows a change of the default even
  // while it runs.
  const Ease ease = r.ease == Ease::Unset ? TweenPool::Get().settings().defaultEaseType : r.ease;
  const float eased = EaseCurve(ease, t);
  if (r.kind == TweenKind::Value) {
    // Unclamped because an ease may leave the range 0 to 1: from 0 to 10, an eased value of 1.1
    // writes 11.
    if (r.value) WriteValue(r, Vector3::LerpUnclamped(r.startVector, r.endVector, eased));
    return true;
  }
  if (r.kind == TweenKind::Accessor) {
    return SetThroughAccessor(slot, r, Vector3::LerpUnclamped(r.startVector, r.endVector, eased));
  }
  if (r.kind == TweenKind::Float) {
    const float value = r.startFloat + (r.endFloat - r.startFloat) * eased;
    // No copy needed: nothing can replace this callback, and the record is not freed while a
    // pass runs.
    const FloatCallback& callback = r.callbacks.onFloat;
    const uint32_t generation = r.generation;
    if (callback) {
      try {
        callback(value);
      } catch (...) {
        Debug::LogException(std::current_exception());
      }
    }
    return TweenPool::Get().FindSlot(slot, generation) != nullptr;
  }
  Transform* target = r.transform.get();
  if (!target) return true;  // delayed calls, or a target that went during a callback
  const Vector3 value = Vector3::LerpUnclamped(r.startVector, r.endVector, eased);
  switch (r.kind) {
    case TweenKind::Move:
      target->SetPosition(value);
      break;
    case TweenKind::LocalMove:
      target->SetLocalPosition(value);
      break;
    case TweenKind::Scale:
      target->SetLocalScale(value);
      break;
    case TweenKind::Rotate:
      target->SetRotation(AlongArc(r, eased));
      break;
    case TweenKind::LocalRotate:
      target->SetLocalRotation(AlongArc(r, eased));
      break;
    case TweenKind::Path:
    case TweenKind::LocalPath:
      ApplyPath(r, *target, eased);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace engine::tween::detail
