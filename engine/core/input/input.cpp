/*
 * Answers the public input queries from the one InputState and keeps no state of its own. Mouse
 * buttons can be asked for by index or by key code, and both ways read the same button state. An
 * invalid button or touch index throws instead of reading as "not pressed".
 */
#include "platform/input.h"

#include <string>

#include "engine/core/input/input_backend.h"
#include "engine/core/input/input_state.h"
#include "platform/exceptions.h"

namespace engine {

using detail::InputState;

namespace {

// Mouse0..Mouse6 as key codes name the mouse buttons; -1 for every other key.
int ButtonOfKey(KeyCode key) {
  // Relies on the mouse key codes being consecutive: Mouse0 + 2 gives button 2, and a key code
  // below Mouse0 gives a negative offset.
  const int offset = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
  return offset >= 0 && offset < Input::kMouseButtons ? offset : -1;
}

// Returns the index unchanged, so that callers can check it inside the call that uses it.
int CheckedButton(int button) {
  if (button < 0 || button >= Input::kMouseButtons) {
    throw ArgumentException("Invalid mouse button index " + std::to_string(button) + ".", "button");
  }
  return button;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  // Mouse key codes have to be redirected, because buttons are tracked apart from keys; GetKeyDown
  // and GetKeyUp do the same.
  const int button = ButtonOfKey(key);
  return button >= 0 ? InputState::Get().buttonHeld(button)
                     : InputState::Get().keyHeld(static_cast<int>(key));
}

bool Input::GetKeyDown(KeyCode key) {
  const int button = ButtonOfKey(key);
  return button >= 0 ? InputState::Get().buttonDown(button)
                     : InputState::Get().keyDown(static_cast<int>(key));
}

bool Input::GetKeyUp(KeyCode key) {
  const int button = ButtonOfKey(key);
  return button >= 0 ? InputState::Get().buttonUp(button)
                     : InputState::Get().keyUp(static_cast<int>(key));
}

bool Input::anyKey() { return InputState::Get().anyKeyHeld() || InputState::Get().anyButtonHeld(); }

bool Input::anyKeyDown() {
  return InputState::Get().anyKeyDown() || InputState::Get().anyButtonDown();
}

const std::string& Input::inputString() { return InputState::Get().text(); }

bool Input::GetMouseButton(int button) {
  return InputState::Get().buttonHeld(CheckedButton(button));
}

bool Input::GetMouseButtonDown(int button) {
  return InputState::Get().buttonDown(CheckedButton(button));
}

bool Input::GetMouseButtonUp(int button) {
  return InputState::Get().buttonUp(CheckedButton(button));
}

Vector3 Input::mousePosition() { return Vector3(InputState::Get().pointer()); }

int Input::touchCount() { return static_cast<int>(InputState::Get().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = InputState::Get().touches();
  // The highest valid index is the count minus one: with 2 touches, index 2 throws "Index out of
  // bounds: 2 of 2 touches."
  if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
    throw ArgumentOutOfRangeException("index", "Index out of bounds: " + std::to_string(index) +
                                                   " of " + std::to_string(touches.size()) +
                                                   " touches.");
  }
  return touches[static_cast<size_t>(index)];
}

bool Input::touchSupported() { return detail::InputBackend::touchSupported(); }

}  // namespace engine
