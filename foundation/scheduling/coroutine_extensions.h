// Shortcuts on routine handles.
#pragma once

#include <functional>

#include "foundation/scheduling/coroutine_handler.h"

namespace Kedo {

class CoroutineExtensions {
 public:
  static void Kill(const engine::RoutineHandle& handle) { CoroutineHandler::Stop(handle); }
  // Runs `complete` once `target` has finished.
  static engine::RoutineHandle OnComplete(engine::RoutinePtr target, std::function<void()> complete,
                                          bool bindOnScene = true) {
    return CoroutineHandler::Start(engine::Wait::For(std::move(target)), std::move(complete),
                                   bindOnScene);
  }
};

}  // namespace Kedo
