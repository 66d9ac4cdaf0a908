/*
 * Passes the engine's pause, focus and quit callbacks on to listeners held in one file-local set
 * of events. The set is static and not part of the agent, so listeners can be stored and removed
 * without one. The Add methods ask for the agent first, because its callbacks are what raise the
 * events here.
 */
#include "foundation/pause/application_event_agent.h"

#include "platform/application.h"
#include "platform/editor.h"
#include "platform/prefs.h"
#include "platform/static_state.h"

namespace Kedo {

NL_REGISTER_COMPONENT(ApplicationEventAgent, "Kedo");

namespace {
struct AgentEvents {
  SafeEvent<void(bool)> applicationPause;
  SafeEvent<void(bool)> applicationFocus;
  SafeEvent<void()> applicationQuit;
};
AgentEvents& Events() {
  static AgentEvents events;
  return events;
}
// Assigns a fresh set in place, which drops the listeners while references handed out earlier stay
// valid.
NL_STATIC_RESET([] { Events() = AgentEvents(); });
}  // namespace

SafeEvent<void(bool)>& ApplicationEventAgent::applicationPause() {
  return Events().applicationPause;
}
SafeEvent<void(bool)>& ApplicationEventAgent::applicationFocus() {
  return Events().applicationFocus;
}
SafeEvent<void()>& ApplicationEventAgent::applicationQuit() { return Events().applicationQuit; }

void ApplicationEventAgent::EnsureAgent() {
  // In the editor outside play mode no agent is requested, but the Add methods still store the
  // listener.
  if (engine::Application::isEditor() && !engine::EditorApplication::isPlaying()) return;
  CheckAgent();
}

void ApplicationEventAgent::AddOnPause(PauseListener listener) {
  EnsureAgent();
  Events().applicationPause += std::move(listener);
}
void ApplicationEventAgent::RemoveOnPause(const PauseListener& listener) {
  Events().applicationPause -= listener;
}
void ApplicationEventAgent::AddOnFocus(PauseListener listener) {
  EnsureAgent();
  Events().applicationFocus += std::move(listener);
}
void ApplicationEventAgent::RemoveOnFocus(const PauseListener& listener) {
  Events().applicationFocus -= listener;
}
void ApplicationEventAgent::AddOnQuit(QuitListener listener) {
  EnsureAgent();
  Events().applicationQuit += std::move(listener);
}
void ApplicationEventAgent::RemoveOnQuit(const QuitListener& listener) {
  Events().applicationQuit -= listener;
}

void ApplicationEventAgent::OnApplicationPause(bool paused) {
  Events().applicationPause.Invoke(paused);
}
void ApplicationEventAgent::OnApplicationFocus(bool focused) {
  Events().applicationFocus.Invoke(focused);
}
void ApplicationEventAgent::OnApplicationQuit() {
  // Listeners run before the save, so preferences they write while quitting are included.
  Events().applicationQuit.Invoke();
  engine::Prefs::Save();
}

}  // namespace Kedo
