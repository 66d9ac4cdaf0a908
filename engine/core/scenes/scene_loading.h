// Scene loads and unloads in flight, advanced in phase 9 of each frame.
#pragma once

#include <string_view>

#include "platform/scene.h"

namespace engine::detail {

class SceneLoading {
 public:
  static AsyncOperationPtr LoadAsync(std::string_view name, LoadSceneMode mode);
  // A whole load now (no frame running) or in this frame's phase 9.
  static void Load(std::string_view name, LoadSceneMode mode);
  static AsyncOperationPtr UnloadAsync(Scene scene);
  // At once when no frame is running; during a frame at its next safe point: after OnGUI in
  // phase 10 (so a tap's handler and the GUI pass finish first), or the next phase 9.
  static bool UnloadNow(Scene scene);
  static void RunQueuedUnloads();
  // Phase 9.
  static void Advance();
  static bool HasPendingOperations();
};

}  // namespace engine::detail
