// Phase work that engine modules beyond the core plug into the frame (backend events, physics,
// tweens, animators, scene operations, layout and rendering).
//
// Every hook has a fixed place in the list below: its phase, and its order within the phase,
// is the order of this list, whatever the order in which the modules register. A module puts
// its function into its place once (usually from a static registrar); a place left empty costs
// nothing.
#pragma once

#include <array>
#include <cstdint>

namespace engine::detail {

enum class FramePhase : uint8_t {
  kBackendEvents,    // phase 2, before the main-thread queue
  kFixedStep,        // phase 3, after each fixed step's FixedUpdate
  kTweens,           // phase 6
  kAnimators,        // phase 7
  kSceneOperations,  // phase 9
  kLayout,           // phase 10, before OnGUI
  kRender,           // phase 10, after OnGUI
  kCount
};

// Every hook of the frame, in the order it runs.
enum class FrameHook : uint8_t {
  // Phase 2.
  kPluginWaits,   // simulated plug-in threads whose wait for the engine's time is over run
  kAudioOutput,   // the mixer plays what the last frame asked for, clip positions move on
  kWindowEvents,  // the window's events become queued input and application notifications
  kVideoEnd,      // a full-screen video whose time is up ends
  kInputEvents,   // queued input becomes this frame's input state
  // Phase 3.
  kRigidbodies2D,  // bodies move by the fixed step
  // Phase 6.
  kTweens,
  // Phase 7.
  kAnimators,  // animators, then skeletons
  // Phase 9.
  kSceneOperations,  // loads and unloads advance, activate, finish
  // Phase 10, before OnGUI.
  kCanvasLayout,   // canvases are laid out, UI events delivered
  kPictureOrders,  // the application asks for a picture of this frame (screenshots)
  kImmediateGui,   // the immediate GUI forgets the last frame's controls and reads the pointer
  // Phase 10, after OnGUI.
  kQueuedUnloads,  // scenes unloaded at once during the frame are torn down
  kPictures,       // cameras, sprites and canvases are drawn when a picture is wanted
  kCount
};

// The phase each hook belongs to; the list above is sorted by it.
constexpr FramePhase PhaseOf(FrameHook hook) {
  switch (hook) {
    case FrameHook::kPluginWaits:
    case FrameHook::kAudioOutput:
    case FrameHook::kWindowEvents:
    case FrameHook::kVideoEnd:
    case FrameHook::kInputEvents:
      return FramePhase::kBackendEvents;
    case FrameHook::kRigidbodies2D:
      return FramePhase::kFixedStep;
    case FrameHook::kTweens:
      return FramePhase::kTweens;
    case FrameHook::kAnimators:
      return FramePhase::kAnimators;
    case FrameHook::kSceneOperations:
      return FramePhase::kSceneOperations;
    case FrameHook::kCanvasLayout:
    case FrameHook::kPictureOrders:
    case FrameHook::kImmediateGui:
      return FramePhase::kLayout;
    case FrameHook::kQueuedUnloads:
    case FrameHook::kPictures:
    case FrameHook::kCount:
      break;
  }
  return FramePhase::kRender;
}

class FrameHooks {
 public:
  using Hook = void (*)();
  static constexpr int kHookCount = static_cast<int>(FrameHook::kCount);

  // Puts `hook` into its place (null empties it).
  static void Set(FrameHook place, Hook hook);
  // Runs the hooks of `phase` that are set, in the order of FrameHook.
  static void Run(FramePhase phase) {
    const Range r = ranges_[static_cast<int>(phase)];
    for (uint8_t i = r.first; i < r.end; ++i) {
      if (Hook h = hooks_[i]) h();
    }
  }
  // What is set, in running order (for tests and diagnostics).
  static Hook At(FrameHook place) { return hooks_[static_cast<int>(place)]; }

 private:
  // The set places of each phase lie between first and end.
  struct Range {
    uint8_t first;
    uint8_t end;
  };
  static void Recount();

  static inline std::array<Hook, kHookCount> hooks_{};
  static inline std::array<Range, static_cast<int>(FramePhase::kCount)> ranges_{};
};

}  // namespace engine::detail
