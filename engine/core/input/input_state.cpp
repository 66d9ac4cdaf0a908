/*
 * Turns raw input events into the per-frame state that queries read. A frame starts with
 * BeginFrame, which drops one-frame flags but keeps what is held; Apply then routes each event to
 * the key, button or finger handler. Handlers accept at most one press or release per key, button
 * or finger in a frame, so a quick tap is spread over two frames instead of vanishing. An event
 * answered with false has to be offered again after the next BeginFrame.
 */
#include "engine/core/input/input_state.h"

#include "platform/static_state.h"

namespace engine::detail {

namespace {
InputState state;
NL_STATIC_RESET([] { state = InputState(); });

bool Lifted(const Touch& t) {
  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
}  // namespace

InputState& InputState::Get() { return state; }

void InputState::BeginFrame() {
  // Only the keys touched last frame have flags to clear: no walk over every key slot.
  for (int key : touchedKeys_) {
    Switch& k = keys_[static_cast<size_t>(key)];
    k.down = k.up = k.changed = false;
  }
  touchedKeys_.clear();
  for (Switch& b : buttons_) b.down = b.up = b.changed = false;
  anyKeyDown_ = fingerPressed_ = fingerReleased_ = false;
  text_.clear();

  // Compacts in place: `kept` never passes `i`, so no unread touch is overwritten. With A lifted,
  // B and C down, B moves to slot 0, C to slot 1, and the list shrinks to 2.
  size_t kept = 0;
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (Lifted(touches_[i])) continue;
    Touch& t = touches_[kept++] = touches_[i];
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
  }
  touches_.resize(kept);
  touchChanged_.assign(kept, false);
}

bool InputState::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::PointerCancel:
      return ApplyPointer(e);
    case Kind::MouseButtonDown:
      return ApplyButton(e.id, Transition::Press, e.position);
    case Kind::MouseButtonUp:
      return ApplyButton(e.id, Transition::Release, e.position);
    case Kind::MouseMove:
      pointer_ = e.position;
      return true;
    case Kind::KeyDown:
      return ApplyKey(e.id, Transition::Press);
    case Kind::KeyUp:
      return ApplyKey(e.id, Transition::Release);
    case Kind::Text:
      text_ += e.text;
      return true;
  }
  return true;
}

bool InputState::Flip(Switch& s, Transition t) {
  const bool press = t == Transition::Press;
  if (s.held == press) return true;  // a repeat or a stray release changes nothing
  // A press and release in one frame: the press sets `held` and `changed`, then the release stops
  // here, so `down` is visible for a frame before `up`.
  if (s.changed) return false;
  s.held = press;
  (press ? s.down : s.up) = true;
  s.changed = true;
  return true;
}

bool InputState::ApplyKey(int key, Transition t) {
  if (!InRange(key)) return true;
  Switch& s = keys_[static_cast<size_t>(key)];
  const bool wasHeld = s.held;
  const bool wasTouched = s.changed;
  if (!Flip(s, t)) return false;
  // Listed once, on the first change. A changed key missing from this list would keep its flags
  // and refuse later transitions.
  if (s.changed && !wasTouched) touchedKeys_.push_back(key);
  if (s.held == wasHeld) return true;
  // Reached only when `held` really flipped, so repeats and stray releases cannot skew the count.
  heldKeys_ += s.held ? 1 : -1;
  if (!s.held) return true;
  anyKeyDown_ = true;
  // Text fields read editing keys from the typed text.
  const auto code = static_cast<KeyCode>(key);
  if (code == KeyCode::Backspace) text_ += '\b';
  if (code == KeyCode::Return || code == KeyCode::KeypadEnter) text_ += '\n';
  return true;
}

bool InputState::ApplyButton(int button, Transition t, Vector2 position) {
  if (button < 0 || button >= Input::kMouseButtons) return true;
  // A button event that has to wait leaves the pointer alone too; a repeat still moves it.
  if (!Flip(buttons_[button], t)) return false;
  pointer_ = position;
  return true;
}

bool InputState::ApplyPointer(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  const size_t index = IndexOf(e.id);
  if (index == touches_.size()) {
    if (e.kind != Kind::PointerDown) return true;  // a finger we never saw go down
    touches_.push_back(Touch{e.id, e.position, Vector2::zero(), TouchPhase::Began});
    touchChanged_.push_back(true);
    fingerPressed_ = true;
    pointer_ = e.position;
    return true;
  }

  Touch& t = touches_[index];
  // A late move is swallowed, while other events wait; by then BeginFrame has removed the entry,
  // so a press starts a new touch.
  if (Lifted(t)) return e.kind == Kind::PointerMove;  // lifted this frame: a new press waits
  const bool lifts = e.kind == Kind::PointerUp || e.kind == Kind::PointerCancel;
  // Keeps a new finger in Began for a whole frame before it can lift.
  if (lifts && touchChanged_[index]) return false;

  // Sums all moves of the frame: from 10 to 14 to 20 gives 4 + 6 = 10.
  t.deltaPosition += e.position - t.position;
  t.position = e.position;
  pointer_ = e.position;
  if (lifts) {
    t.phase = e.kind == Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
    touchChanged_[index] = true;
    fingerReleased_ = true;
  } else if (t.phase != TouchPhase::Began) {
    t.phase = TouchPhase::Moved;  // a second PointerDown of a held finger is a move too
  }
  return true;
}

size_t InputState::IndexOf(int finger) const {
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (touches_[i].fingerId == finger) return i;
  }
  return touches_.size();
}

bool InputState::buttonHeld(int button) const {
  if (button < 0 || button >= Input::kMouseButtons) return false;
  if (buttons_[button].held) return true;
  if (button != 0) return false;
  // A finger lifted this frame still sits in the list but no longer counts as held.
  for (const Touch& t : touches_) {
    if (!Lifted(t)) return true;
  }
  return false;
}

bool InputState::buttonDown(int button) const {
  if (button < 0 || button >= Input::kMouseButtons) return false;
  return buttons_[button].down || (button == 0 && fingerPressed_);
}

bool InputState::buttonUp(int button) const {
  if (button < 0 || button >= Input::kMouseButtons) return false;
  // With two fingers down, lifting one makes this true while buttonHeld(0) stays true.
  return buttons_[button].up || (button == 0 && fingerReleased_);
}

bool InputState::anyButtonHeld() const {
  for (int b = 0; b < Input::kMouseButtons; ++b) {
    if (buttonHeld(b)) return true;
  }
  return false;
}

bool InputState::anyButtonDown() const {
  for (int b = 0; b < Input::kMouseButtons; ++b) {
    if (buttonDown(b)) return true;
  }
  return false;
}

}  // namespace engine::detail
