// Keyboard, mouse and touch input, read by game code once per frame.
//
// The backend queues raw events (engine/core/input/input_backend.h); phase 2 of every frame
// turns them into the state read here. "Down" and "up" are true during exactly the frame in
// which the change happened. Touches also drive mouse button 0: every finger's press and
// release counts as a button 0 down / up in its frame, button 0 is held while any finger (or
// the mouse button) is, and mousePosition follows the finger that pressed or moved last.
#pragma once

#include <string>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/objects/enum_names.h"

namespace engine {

// Key codes with the values game code of component-based engines expects. Letters are the
// lower-case ASCII codes; Escape is also the Android back key.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Quote = 39,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Semicolon = 59,
  Equals = 61,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  BackQuote = 96,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  Keypad0 = 256,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
  KeypadDivide,
  KeypadMultiply,
  KeypadMinus,
  KeypadPlus,
  KeypadEnter,
  KeypadEquals,
  UpArrow = 273,
  DownArrow,
  RightArrow,
  LeftArrow,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  CapsLock = 301,
  RightShift = 303,
  LeftShift,
  RightControl,
  LeftControl,
  RightAlt,
  LeftAlt,
  Menu = 319,
  Mouse0 = 323,
  Mouse1,
  Mouse2,
  Mouse3,
  Mouse4,
  Mouse5,
  Mouse6,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // The number of mouse buttons the engine tracks (Mouse0..Mouse6).
  static constexpr int kMouseButtons = 7;

  // Whether the key is held; KeyCode::Mouse0..Mouse6 read the mouse buttons.
  static bool GetKey(KeyCode key);
  // Whether the key went down this frame.
  static bool GetKeyDown(KeyCode key);
  // Whether the key went up this frame.
  static bool GetKeyUp(KeyCode key);
  // Whether any key or mouse button (or finger) is held.
  static bool anyKey();
  // Whether any key or mouse button (or finger) went down this frame.
  static bool anyKeyDown();
  // The text typed this frame, UTF-8; Backspace adds "\b" and Return "\n", as text fields expect.
  static const std::string& inputString();

  // Button 0 is the primary button (and every finger), 1 the secondary, 2 the middle one.
  // Buttons outside 0..6 throw ArgumentException.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The pointer in screen pixels, origin bottom left, z = 0.
  static Vector3 mousePosition();

  // Fingers on the screen this frame, including those lifted this frame (phase Ended).
  static int touchCount();
  // The touch at `index` (0..touchCount()-1, in the order the fingers went down); other
  // indices throw ArgumentOutOfRangeException.
  static Touch GetTouch(int index);
  // Whether the device has a touch screen (set by the backend).
  static bool touchSupported();
};

}  // namespace engine

NL_ENUM_NAMES(engine::KeyCode, None, Backspace, Tab, Return, Escape, Space, Quote, Comma, Minus,
              Period, Slash, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8,
              Alpha9, Semicolon, Equals, LeftBracket, Backslash, RightBracket, BackQuote, A, B, C,
              D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Delete, Keypad0,
              Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
              KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
              KeypadEquals, UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp,
              PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, CapsLock, RightShift,
              LeftShift, RightControl, LeftControl, RightAlt, LeftAlt, Menu, Mouse0, Mouse1, Mouse2,
              Mouse3, Mouse4, Mouse5, Mouse6);
NL_ENUM_NAMES(engine::TouchPhase, Began, Moved, Stationary, Ended, Canceled);
