// Reading and writing the plain value of a Value tween, inline for the tween pass.
#pragma once

#include "engine/tween/tween_record.h"

namespace engine::tween::detail {

// Carries a Value tween's float, Vector2 or Vector3 through its untyped pointer, always as a
// Vector3, so that one interpolation serves all three types; neither function tests the pointer,
// so the caller must, as StepWithinPass does.
inline Vector3 ReadValue(const TweenRecord& r) {
  switch (r.valueType) {
    case ValueType::Float:
      return {*static_cast<const float*>(r.value), 0.0f, 0.0f};
    case ValueType::Vector2: {
      const Vector2& v = *static_cast<const Vector2*>(r.value);
      return {v.x, v.y, 0.0f};
    }
    case ValueType::Vector3:
      break;
  }
  return *static_cast<const Vector3*>(r.value);
}

// The cast trusts valueType alone, so it must match what the pointer addresses.
inline void WriteValue(const TweenRecord& r, const Vector3& value) {
  switch (r.valueType) {
    case ValueType::Float:
      *static_cast<float*>(r.value) = value.x;
      return;
    case ValueType::Vector2:
      *static_cast<Vector2*>(r.value) = Vector2(value.x, value.y);
      return;
    case ValueType::Vector3:
      *static_cast<Vector3*>(r.value) = value;
      return;
  }
}

}  // namespace engine::tween::detail
