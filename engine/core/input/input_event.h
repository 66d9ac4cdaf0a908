// One raw input event as the backend queues it, and the key, button or finger it belongs to.
#pragma once

#include <cstdint>
#include <string>

#include "platform/math/vector2.h"

namespace engine::detail {

struct InputEvent {
  enum class Kind : uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    KeyDown,
    KeyUp,
    Text,
  };
  Kind kind = Kind::MouseMove;
  int id = 0;  // the finger, the mouse button or the key code
  Vector2 position;
  std::string text;
};

// What an event changes: at most one transition per channel and frame.
struct InputChannel {
  enum class Device : uint8_t { None, Key, MouseButton, Finger };
  Device device = Device::None;
  int id = 0;

  friend bool operator==(const InputChannel&, const InputChannel&) = default;
};

inline InputChannel ChannelOf(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  using Device = InputChannel::Device;
  switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::PointerCancel:
      return {Device::Finger, e.id};
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp:
      return {Device::MouseButton, e.id};
    case Kind::KeyDown:
    case Kind::KeyUp:
      return {Device::Key, e.id};
    case Kind::MouseMove:
    case Kind::Text:
      break;
  }
  return {};
}

}  // namespace engine::detail
