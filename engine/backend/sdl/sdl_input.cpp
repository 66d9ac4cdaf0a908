/*
 * Translates SDL events into InputBackend calls. ForwardInputEvent sorts them by type, flips
 * positions from SDL's top-left origin to a bottom-left one in output pixels, and sends keys
 * through KeyCodeOf. Touches share a file-wide table of slots: a press claims a slot, later events
 * of that finger find it by id, a lift frees it, and ResetFingers frees them all.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/input/input_backend.h"
#include "platform/static_state.h"

namespace engine::detail {

namespace {

// Keys outside the printable ASCII range, which SDL and the engine number the same.
const std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_MENU, KeyCode::Menu},
    {SDLK_AC_BACK, KeyCode::Escape},
};

// Tells which SDL key values may be cast straight to KeyCode. A character missing here, such as an
// exclamation mark, is looked up in kNamedKeys and ends as None if that lacks it too.
bool IsEngineAscii(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE:
    case SDLK_TAB:
    case SDLK_RETURN:
    case SDLK_ESCAPE:
    case SDLK_SPACE:
    case SDLK_QUOTE:
    case SDLK_COMMA:
    case SDLK_MINUS:
    case SDLK_PERIOD:
    case SDLK_SLASH:
    case SDLK_SEMICOLON:
    case SDLK_EQUALS:
    case SDLK_LEFTBRACKET:
    case SDLK_BACKSLASH:
    case SDLK_RIGHTBRACKET:
    case SDLK_BACKQUOTE:
    case SDLK_DELETE:
      return true;
    default:
      return (key >= SDLK_0 && key <= SDLK_9) || (key >= SDLK_a && key <= SDLK_z);
  }
}

// SDL names fingers with large ids; the engine numbers them 0, 1, ... in touch order, reusing
// a number once its finger is lifted.
constexpr int kMaxFingers = 10;
// An id counts only while fingerDown is true at the same index; lifting a finger leaves its old id
// behind.
std::array<SDL_FingerID, kMaxFingers> fingers;
std::array<bool, kMaxFingers> fingerDown{};
NL_STATIC_RESET([] { ResetFingers(); });

// Held fingers are searched first, so a repeated press keeps its number. Only a press claims a
// slot, the lowest free one: with 0 and 1 down, lifting 0 makes the next finger 0 again. Gives -1
// for an unknown finger that moves or lifts, and for a press when all ten slots are taken.
int FingerIndex(SDL_FingerID id, bool pressing) {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingerDown[static_cast<size_t>(i)] && fingers[static_cast<size_t>(i)] == id) return i;
  }
  if (!pressing) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!fingerDown[static_cast<size_t>(i)]) {
      fingerDown[static_cast<size_t>(i)] = true;
      fingers[static_cast<size_t>(i)] = id;
      return i;
    }
  }
  return -1;
}

int MouseButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // SDL counts buttons from 1 with the middle one second, hence the swap above; the first
      // extra button, 4, becomes 3.
      return button - 1;
  }
}

void ForwardFinger(const SDL_TouchFingerEvent& e, int width, int height) {
  // Finger positions arrive as fractions of the window, with y downwards: y 0.25 at height 1000
  // becomes 750.
  const Vector2 at(e.x * static_cast<float>(width), (1.0f - e.y) * static_cast<float>(height));
  const int finger = FingerIndex(e.fingerId, e.type == SDL_FINGERDOWN);
  if (finger < 0) return;
  if (e.type == SDL_FINGERDOWN) {
    InputBackend::PointerDown(finger, at);
  } else if (e.type == SDL_FINGERMOTION) {
    InputBackend::PointerMove(finger, at);
  } else {
    InputBackend::PointerUp(finger, at);
    fingerDown[static_cast<size_t>(finger)] = false;
  }
}

}  // namespace

// No PointerUp is sent from here. A forgotten finger's later moves and lift are ignored until it
// presses again.
void ResetFingers() { fingerDown.fill(false); }

KeyCode KeyCodeOf(SDL_Keycode key, SDL_Scancode scancode) {
  // Checked before the key code, so the back button gives Escape whatever key the layout maps it
  // to.
  if (scancode == SDL_SCANCODE_AC_BACK) return KeyCode::Escape;
  if (IsEngineAscii(key)) return static_cast<KeyCode>(key);
  for (const auto& [sdl, engine] : kNamedKeys) {
    if (sdl == key) return engine;
  }
  return KeyCode::None;
}

void ForwardInputEvent(const SDL_Event& event, int outputWidth, int outputHeight, float scale) {
  const auto onScreen = [&](int x, int y) {
    // Scaling comes before the flip because outputHeight is already in pixels: y 100 at scale 2
    // and height 1200 gives 1000.
    return Vector2(static_cast<float>(x) * scale,
                   static_cast<float>(outputHeight) - static_cast<float>(y) * scale);
  };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key thus gives a single KeyDown; repeated characters still arrive as text events.
      if (event.key.repeat) return;
      const KeyCode key = KeyCodeOf(event.key.keysym.sym, event.key.keysym.scancode);
      if (key == KeyCode::None) return;
      event.type == SDL_KEYDOWN ? InputBackend::KeyDown(key) : InputBackend::KeyUp(key);
      return;
    }
    case SDL_TEXTINPUT:
      InputBackend::Text(event.text.text);
      return;
    // The mouse events SDL makes up from touches are skipped: the fingers count already.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const Vector2 at = onScreen(event.button.x, event.button.y);
      const int button = MouseButtonOf(event.button.button);
      event.type == SDL_MOUSEBUTTONDOWN ? InputBackend::MouseButtonDown(button, at)
                                        : InputBackend::MouseButtonUp(button, at);
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        InputBackend::MouseMove(onScreen(event.motion.x, event.motion.y));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      InputBackend::SetTouchSupported(true);
      ForwardFinger(event.tfinger, outputWidth, outputHeight);
      return;
    default:
      return;
  }
}

}  // namespace engine::detail
