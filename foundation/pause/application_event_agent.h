// Re-publishes the engine's application notifications (background, focus, quitting) as safe
// events, and saves the preference store when the application quits.
#pragma once

#include "foundation/bootstrap/agent_object.h"
#include "foundation/scheduling/safe_event.h"

namespace Kedo {

class ApplicationEventAgent : public AgentObject<ApplicationEventAgent> {
 public:
  using PauseListener = SafeEvent<void(bool)>::Listener;
  using QuitListener = SafeEvent<void()>::Listener;

  // Adding a listener makes sure the agent exists (in the editor only while playing); removing
  // never creates it.
  static void AddOnPause(PauseListener listener);
  static void RemoveOnPause(const PauseListener& listener);
  static void AddOnFocus(PauseListener listener);
  static void RemoveOnFocus(const PauseListener& listener);
  static void AddOnQuit(QuitListener listener);
  static void RemoveOnQuit(const QuitListener& listener);

  static SafeEvent<void(bool)>& applicationPause();
  static SafeEvent<void(bool)>& applicationFocus();
  static SafeEvent<void()>& applicationQuit();

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  static void EnsureAgent();
};

}  // namespace Kedo
