// The single pause state. Pausing stops game time and all audio and tells every listener. The
// game's own pause locks it, so that coming back from the background does not resume by itself.
#pragma once

#include "foundation/scheduling/safe_event.h"
#include "platform/routines.h"

namespace Kedo {

class PauseManager {
 public:
  using Listener = SafeEvent<void(bool)>::Listener;

  static void AddOnPause(Listener listener);
  static void RemoveOnPause(const Listener& listener);
  static bool IsPaused();
  // Background and foreground signals may change the state (false while the game holds a pause).
  static bool allowAppPause();
  // The game's own pause: locks (pause) or unlocks (resume) the state against the signals.
  static void SetPause(bool pause);
  static void TogglePause();
  // Start-up entry point: listens to the application's background signal.
  static void StaticAwake();

  // Keeps the time scale at 0 at every fixed step while paused (others may write it meanwhile).
  class UpdateTimeScale : public engine::Routine {
   public:
    bool MoveNext() override;
    engine::WaitCondition Current() const override { return engine::Wait::FixedStep(); }
  };

 private:
  static void ApplyPauseState(bool newState);
  static void OnApplicationPause(bool pause);
};

}  // namespace Kedo
