// The backend side of input: a thread-safe queue of raw events that the window backend (or a
// test) fills and that phase 2 of every frame applies to engine::Input.
//
// Each frame applies at most one transition (down or up) per key, mouse button and finger;
// later events of the same key, button or finger stay queued, in order, for the next frame.
// So a press and a release queued together are still seen: down in this frame, up in the next.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/input/input_event.h"
#include "platform/input.h"
#include "platform/math/vector2.h"

namespace engine::detail {

class InputBackend {
 public:
  // Any thread. Positions are screen pixels, origin bottom left.
  static void PointerDown(int finger, Vector2 position);
  static void PointerMove(int finger, Vector2 position);
  static void PointerUp(int finger, Vector2 position);
  // A finger lost to the system (a call, a gesture): it ends with phase Canceled.
  static void PointerCancel(int finger, Vector2 position);
  static void MouseButtonDown(int button, Vector2 position);
  static void MouseButtonUp(int button, Vector2 position);
  // The mouse pointer moved without a button change.
  static void MouseMove(Vector2 position);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // Text typed, UTF-8 (the window's text input, not key codes).
  static void Text(std::string utf8);
  // Any of the above as one event (a recorded run played back).
  static void Queue(InputEvent event);
  static void SetTouchSupported(bool supported);
  static bool touchSupported();

  // Starts a new input frame and applies the queued events. Main thread; the frame calls it.
  static void ApplyQueuedEvents();
  // Events still waiting for a later frame.
  static size_t PendingCount();
};

}  // namespace engine::detail
