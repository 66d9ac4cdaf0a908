/*
 * Polls the watched keys once per frame and tells the listeners about each new press. Keys and
 * listeners live in static state, apart from the agent, which is switched off when either runs out
 * so that it does not poll for nothing.
 */
#include "foundation/pause/key_listener.h"

#include <algorithm>

#include "platform/static_state.h"

namespace Kedo {

NL_REGISTER_COMPONENT(KeyListener, "Kedo");

namespace {
struct KeyState {
  SafeEvent<void(engine::KeyCode)> on_key_pressed;
  std::list<engine::KeyCode> keys_to_check{engine::KeyCode::Escape};
};
KeyState& State() {
  static KeyState state;
  return state;
}
NL_STATIC_RESET([] { State() = KeyState(); });

// Program wiring, not state: kept across worlds.
bool (*g_transitionRunning)() = nullptr;

void SetAgentEnabled(bool enabled) {
  if (KeyListener* agent = KeyListener::Instance()) agent->SetEnabled(enabled);
}
}  // namespace

const std::list<engine::KeyCode>& KeyListener::keys_to_check() { return State().keys_to_check; }

void KeyListener::SetTransitionCheck(bool (*transition_running)()) {
  g_transitionRunning = transition_running;
}

void KeyListener::AddOnKeyPressed(Listener listener) {
  CheckAgent();
  State().on_key_pressed += std::move(listener);
  // Needed after the listener is stored: a newly made agent finds no listener in Awake and
  // disables itself.
  SetAgentEnabled(true);
}

void KeyListener::RemoveOnKeyPressed(const Listener& listener) {
  KeyState& s = State();
  s.on_key_pressed -= listener;
  if (!s.on_key_pressed) SetAgentEnabled(false);
}

void KeyListener::AddKey(engine::KeyCode key, Listener on_pressed) {
  KeyState& s = State();
  // Checked before the key is added, since only an empty list shows that RemoveKey may have
  // disabled the agent. It is woken only if someone will listen.
  if (s.keys_to_check.empty() && Instance() && (s.on_key_pressed || on_pressed))
    SetAgentEnabled(true);
  if (std::find(s.keys_to_check.begin(), s.keys_to_check.end(), key) == s.keys_to_check.end()) {
    s.keys_to_check.push_back(key);
  }
  if (on_pressed) AddOnKeyPressed(std::move(on_pressed));
}

void KeyListener::RemoveKey(engine::KeyCode key) {
  KeyState& s = State();
  s.keys_to_check.remove(key);
  if (s.keys_to_check.empty()) SetAgentEnabled(false);
}

void KeyListener::Awake() {
  AgentObject<KeyListener>::Awake();
  if (!State().on_key_pressed) SetEnabled(false);
}

void KeyListener::Update() {
  // Presses made during a transition are lost, not postponed, because GetKeyDown is true only in
  // the frame of the press.
  if (g_transitionRunning && g_transitionRunning()) return;
  // A copy: a listener may add or remove keys while it is told.
  const std::list<engine::KeyCode> keys = State().keys_to_check;
  for (const engine::KeyCode key : keys) {
    if (engine::Input::GetKeyDown(key)) State().on_key_pressed.Invoke(key);
  }
}

}  // namespace Kedo
