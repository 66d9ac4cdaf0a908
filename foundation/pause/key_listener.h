// Watches a few device keys (by default Escape, the Android back key) and reports presses,
// except while a scene transition runs.
#pragma once

#include <list>

#include "foundation/bootstrap/agent_object.h"
#include "foundation/scheduling/safe_event.h"
#include "platform/input.h"

namespace Kedo {

class KeyListener : public AgentObject<KeyListener> {
 public:
  using Listener = SafeEvent<void(engine::KeyCode)>::Listener;

  // Adding makes sure the agent exists and enables it; removing the last listener disables it.
  static void AddOnKeyPressed(Listener listener);
  static void RemoveOnKeyPressed(const Listener& listener);
  // Watches `key` (once) and, when given, adds `on_pressed` as a listener.
  static void AddKey(engine::KeyCode key, Listener on_pressed = nullptr);
  static void RemoveKey(engine::KeyCode key);
  static const std::list<engine::KeyCode>& keys_to_check();
  // Keys are not reported while `transition_running` says a scene transition runs. Scene
  // management sits above this module and sets it when it is linked.
  static void SetTransitionCheck(bool (*transition_running)());

  void Awake() override;
  void Update() override;
};

}  // namespace Kedo
