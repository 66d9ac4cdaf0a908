/*
 * Funnels the game's own pause and the application's pause notification into ApplyPauseState,
 * which changes time scale, audio and listeners together. SetPause also moves the lock that
 * OnApplicationPause checks first. The state sits in one function-local object, which the static
 * reset replaces, listeners included. Notifications have an effect only after StaticAwake has
 * subscribed to them.
 */
#include "foundation/pause/pause_manager.h"

#include "foundation/bootstrap/awake_static.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/pause/application_event_agent.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/shared/ads_interop.h"
#include "platform/audio.h"
#include "platform/startup.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace Kedo {

namespace {
struct PauseState {
  SafeEvent<void(bool)> pauseEvent;
  bool pauseState = false;
  bool allowAppPause = true;
};
PauseState& State() {
  static PauseState state;
  return state;
}
NL_STATIC_RESET([] { State() = PauseState(); });

NL_RUNTIME_INITIALIZE(engine::StartupPhase::AfterSceneLoad, PauseManager::StaticAwake);
}  // namespace

void PauseManager::AddOnPause(Listener listener) { State().pauseEvent += std::move(listener); }
void PauseManager::RemoveOnPause(const Listener& listener) { State().pauseEvent -= listener; }
bool PauseManager::IsPaused() { return State().pauseState; }
bool PauseManager::allowAppPause() { return State().allowAppPause; }

void PauseManager::SetPause(bool pause) {
  PauseState& s = State();
  // The two are equal just when the lock has to change: SetPause(true) while allowAppPause is true
  // locks, and a second SetPause(true) leaves the lock alone.
  if (pause == s.allowAppPause) {
    s.allowAppPause = !pause;
    KedoDebugExtensions::Log(KedoDebug::SceneLoader,
                             std::string("App pause ") + (pause ? "locked" : "unlocked"));
  }
  ApplyPauseState(pause);
}

void PauseManager::TogglePause() { SetPause(!State().pauseState); }

void PauseManager::StaticAwake() {
  AwakeStatic::Done(typeid(PauseManager));
  ApplicationEventAgent::AddOnPause(&PauseManager::OnApplicationPause);
}

void PauseManager::OnApplicationPause(bool pause) {
  // While a fullscreen ad shows, pause and resume notifications are both dropped, not postponed.
  if (!State().allowAppPause || Ads::AdsInterop::isFullscreenAdVisible()) return;
  KedoDebugExtensions::Log(KedoDebug::SceneLoader, std::string("App pause changed to ") +
                                                       (pause ? "True" : "False") +
                                                       " by the application's pause notification");
  ApplyPauseState(pause);
}

void PauseManager::ApplyPauseState(bool newState) {
  PauseState& s = State();
  if (newState == s.pauseState) return;
  // Set before the routine starts, because UpdateTimeScale ends as soon as it reads false here.
  s.pauseState = newState;
  engine::Time::SetTimeScale(newState ? 0.0f : 1.0f);
  engine::AudioListener::SetPause(newState);
  // Runs on the persistent runner, so it outlives a scene change during the pause.
  if (newState) CoroutineHandler::Start(std::make_shared<UpdateTimeScale>());
  s.pauseEvent.Invoke(newState);
}

bool PauseManager::UpdateTimeScale::MoveNext() {
  if (!State().pauseState) return false;
  engine::Time::SetTimeScale(0.0f);
  return true;
}

}  // namespace Kedo
