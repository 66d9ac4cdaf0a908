// The input state of the current frame: what engine::Input reads. Main thread only.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "engine/core/input/input_event.h"
#include "platform/input.h"

namespace engine::detail {

class InputState {
 public:
  // Key codes below this are tracked; everything the backends map lies below it.
  static constexpr int kKeySlots = 512;

  static InputState& Get();

  // Forgets last frame's transitions and lifted fingers, and the text typed.
  void BeginFrame();
  // Applies `event`; false when it would be a second transition of its key, button or finger
  // in this frame, which must wait for the next frame.
  bool Apply(const InputEvent& event);

  bool keyHeld(int key) const { return InRange(key) && keys_[static_cast<size_t>(key)].held; }
  bool keyDown(int key) const { return InRange(key) && keys_[static_cast<size_t>(key)].down; }
  bool keyUp(int key) const { return InRange(key) && keys_[static_cast<size_t>(key)].up; }
  bool anyKeyHeld() const { return heldKeys_ > 0; }
  bool anyKeyDown() const { return anyKeyDown_; }

  // Button 0 includes the fingers.
  bool buttonHeld(int button) const;
  bool buttonDown(int button) const;
  bool buttonUp(int button) const;
  bool anyButtonHeld() const;
  bool anyButtonDown() const;

  const std::string& text() const { return text_; }
  Vector2 pointer() const { return pointer_; }
  const std::vector<Touch>& touches() const { return touches_; }

 private:
  struct Switch {
    bool held = false;
    bool down = false;
    bool up = false;
    bool changed = false;  // a transition happened this frame
  };
  enum class Transition { None, Press, Release };

  static bool InRange(int key) { return key > 0 && key < kKeySlots; }
  // Applies a press or release to a key or button; false when it has to wait.
  static bool Flip(Switch& s, Transition t);
  bool ApplyKey(int key, Transition t);
  bool ApplyButton(int button, Transition t, Vector2 position);
  bool ApplyPointer(const InputEvent& e);
  size_t IndexOf(int finger) const;

  Switch keys_[kKeySlots];
  std::vector<int> touchedKeys_;  // keys whose flags changed this frame
  int heldKeys_ = 0;
  bool anyKeyDown_ = false;
  Switch buttons_[Input::kMouseButtons];
  std::vector<Touch> touches_;
  std::vector<bool> touchChanged_;  // parallel to touches_
  bool fingerPressed_ = false;
  bool fingerReleased_ = false;
  std::string text_;
  Vector2 pointer_;
};

}  // namespace engine::detail
