// A watcher of what the backend hands to each frame, so that a run can be recorded and played
// back: every input event in the frame that applies it, the application's pause and focus
// notifications as they are delivered, and the end of the frame's backend phase (when the
// window's size for the frame is known). Main thread; one journal at a time.
#pragma once

#include "engine/core/input/input_event.h"

namespace engine::detail {

class InputJournal {
 public:
  virtual ~InputJournal() = default;
  virtual void OnInputApplied(const InputEvent& event) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void OnApplicationFocus(bool focused) = 0;
  virtual void OnBackendEventsDone() = 0;

  // The journal told from now on; null stops telling. The caller keeps it alive.
  static void Set(InputJournal* journal);
  static InputJournal* current();
};

}  // namespace engine::detail
