// Calls after a delay or at a rate, on real or scaled (pausable) time.
//
//   DelayedCallHandler::DelayedCall(GoHome, 2.0f);          // real time, survives scene changes
//   DelayedCallHandler::Invoke(this, Blink, 0.5f);          // scaled time, bound to the scene
#pragma once

#include <functional>

#include "platform/routines.h"

namespace Kedo {

class DelayedCallHandler {
 public:
  using Callback = std::function<void()>;

  // Once after `t` seconds of real time; on the persistent runner when `undestroyable`.
  static engine::RoutineHandle DelayedCall(Callback callback, float t, bool undestroyable = true);
  // The same on scaled time: it stands still while the time scale is 0.
  static engine::RoutineHandle DelayedCallScaled(Callback callback, float t,
                                                 bool undestroyable = true);
  static void StopDelayedCall(const engine::RoutineHandle& call);

  // Once after `time`; a time shorter than the last frame's scaled delta goes to the next-frame
  // queue and gives no handle. Throws ArgumentNullException("callback") for a null callback.
  // `any` is not used; it mirrors the engine's own Invoke.
  static engine::RoutineHandle Invoke(const void* any, Callback callback, float time,
                                      bool realtime = false, bool undestroyable = false);
  // First call after `repeat_rate`, then every `repeat_rate` until stopped. Throws for a null
  // callback and for repeat_rate <= 0 ("cannot be zero", "repeat_rate").
  static engine::RoutineHandle InvokeRepeating(const void* any, Callback callback,
                                               float repeat_rate, bool realtime = false,
                                               bool undestroyable = false);
};

}  // namespace Kedo
