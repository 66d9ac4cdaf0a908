// Phase work that engine modules beyond the core plug into the frame (tweens, animators,
// scene operations, layout and rendering, backend events).
#pragma once

#include <vector>

namespace engine::detail {

enum class FramePhase {
  kBackendEvents,    // phase 2, before the main-thread queue: input state, window events
  kFixedStep,        // phase 3, after each fixed step's FixedUpdate: physics
  kTweens,           // phase 6
  kAnimators,        // phase 7
  kSceneOperations,  // phase 9
  kLayout,           // phase 10, before OnGUI: canvas layout, UI events
  kRender,           // phase 10, after OnGUI: drawing
  kCount
};

class FrameHooks {
 public:
  using Hook = void (*)();
  // Usually called from a module's static registrar; a hook is added once.
  static void Add(FramePhase phase, Hook hook);
  static void Run(FramePhase phase) {
    for (Hook h : hooks_[static_cast<int>(phase)]) h();
  }

 private:
  static inline std::vector<Hook> hooks_[static_cast<int>(FramePhase::kCount)];
};

}  // namespace engine::detail
