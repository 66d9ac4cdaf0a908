// Creating tweens. Every tween starts playing at once and advances from the next tween phase
// of the frame; its start value is read when its first pass begins (after its delay).
#pragma once

#include <span>

#include "platform/math.h"
#include "platform/objects/transform.h"
#include "platform/tween/tween_handle.h"

namespace engine::tween {

// Moves the world position of `target` to `endValue` in `duration` seconds.
Tween DOMove(Transform* target, Vector3 endValue, float duration);
// Moves the local position of `target`.
Tween DOLocalMove(Transform* target, Vector3 endValue, float duration);
// Scales the local scale of `target` to `endValue` (a float scales every axis alike).
Tween DOScale(Transform* target, Vector3 endValue, float duration);
Tween DOScale(Transform* target, float endValue, float duration);
// Turns `target` to the world Euler angles `endValue` the shortest way round.
Tween DORotate(Transform* target, Vector3 endValue, float duration);
// Turns the local rotation of `target` to the Euler angles `endValue`.
Tween DOLocalRotate(Transform* target, Vector3 endValue, float duration);

// Moves the world position of `target` along `path`, from where it is when the tween starts
// through every point. `resolution` is the number of samples per segment of a curved path
// (more keeps the speed along the curve steadier).
Tween DOPath(Transform* target, std::span<const Vector3> path, float duration,
             PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D,
             int resolution = 10);
// The same for the local position.
Tween DOLocalPath(Transform* target, std::span<const Vector3> path, float duration,
                  PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D,
                  int resolution = 10);

// Moves a plain value to `endValue`; the start is the value when the tween starts. The value
// must outlive the tween: give its owner as the target (SetTarget), and the tween ends with it.
Tween DOTo(float* value, float endValue, float duration);
Tween DOTo(Vector2* value, Vector2 endValue, float duration);
Tween DOTo(Vector3* value, Vector3 endValue, float duration);
// Moves a value behind a getter and a setter (NL_BIND of two members, say): the getter gives
// the start when the tween starts, the setter gets every new value. Set the owner as the
// target, as above.
Tween DOTo(Delegate<float()> getter, Delegate<void(float)> setter, float endValue, float duration);
Tween DOTo(Delegate<Vector2()> getter, Delegate<void(Vector2)> setter, Vector2 endValue,
           float duration);
Tween DOTo(Delegate<Vector3()> getter, Delegate<void(Vector3)> setter, Vector3 endValue,
           float duration);

// Tweens that drive no object of their own.
struct DOVirtual {
  // Calls `onVirtualUpdate` with a value going from `from` to `to` in `duration` seconds.
  static Tween Float(float from, float to, float duration, FloatCallback onVirtualUpdate);
  // Calls `callback` once after `delay` seconds; on unscaled time unless `ignoreTimeScale` is
  // false. Kill(true) calls it at once.
  static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
};

}  // namespace engine::tween
