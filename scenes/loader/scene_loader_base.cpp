/*
 * Keeps the one running transition and answers questions about it. Every switch or simulation
 * builds a handler and passes it to ApplyTransition, which accepts it only if none is running;
 * CompleteTransition later frees the slot and parks the handler until its routines end. Scene name
 * queries, IsLoadingLevel and IsSwitchingTo all read that same slot. Screen-obscured and progress
 * listeners sit in the shared LoaderState as well, with a lock around the progress list.
 */
#include "scenes/loader/scene_loader_base.h"

#include <algorithm>
#include <mutex>

#include "foundation/bootstrap/awake_static.h"
#include "foundation/bootstrap/service_canvas.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/pause/key_listener.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/scheduling/next_frame_call.h"
#include "foundation/settings/kedo_settings.h"
#include "foundation/utility/utils.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/startup.h"
#include "platform/static_state.h"
#include "platform/type_name.h"
#include "scenes/loader/loader_state.h"
#include "scenes/transitions/transition_handlers.h"

namespace Kedo {

namespace detail {
LoaderState& Loader() {
  // Built on the first call, so static initialisers elsewhere can use it whatever order they run
  // in.
  static LoaderState state;
  return state;
}
NL_STATIC_RESET([] { Loader().Reset(); });

void LogScene(std::string_view message) {
  KedoDebugExtensions::Log(KedoDebug::SceneLoader, message);
}
bool SceneLogOn() { return KedoDebugExtensions::IsEnabled(KedoDebug::SceneLoader); }
void SceneError(std::string_view message) {
  KedoDebugExtensions::Error(KedoDebug::SceneLoader, message);
}
bool SameSceneName(std::string_view a, std::string_view b) {
  // Only A to Z are folded, by adding 32 ('A' 65 becomes 'a' 97), so "Menu" equals "mENU". Other
  // bytes must match exactly, and the result does not depend on the locale.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}
}  // namespace detail

using detail::Loader;
using detail::LogScene;
using detail::SameSceneName;
using detail::SceneError;
using detail::SceneLogOn;

namespace {
NL_RUNTIME_INITIALIZE(engine::StartupPhase::AfterSceneLoad, SceneLoaderBase::StaticAwake);

// The back key and the other watched keys are ignored while a transition runs.
[[maybe_unused]] const bool kKeysWaitForTransitions = [] {
  // Runs during static initialisation; the constant exists only to give this call a place there.
  KeyListener::SetTransitionCheck(&SceneLoaderBase::IsLoadingLevel);
  return true;
}();

// Lets go of the completed handlers whose routines have all ended; looks again next frame while
// some still run.
void ReleaseFinishedHandlers() {
  auto& finishing = Loader().finishing_handlers;
  std::erase_if(finishing,
                [](const SceneLoaderBase::HandlerPtr& h) { return !h->HasRunningRoutines(); });
  // The function queues itself again only while handlers remain, so nothing runs each frame once
  // the list is empty.
  if (!finishing.empty()) NextFrameCall::Add(&ReleaseFinishedHandlers);
}

engine::Coroutine SwitchAtEndOfFrame() {
  // Lets the frame in which the start scene appeared finish before the switch begins.
  co_yield engine::Wait::EndOfFrame();
  SceneLoaderBase::SwithToFirstScene();
}
}  // namespace

// ---- Scene switching -------------------------------------------------------------------------

SceneLoaderBase::HandlerPtr SceneLoaderBase::SwitchToScene(std::string_view target_scene,
                                                           float fade_duration) {
  return ApplyTransition(
      std::make_shared<TransitionHandlerMain>(std::string(target_scene), fade_duration));
}

SceneLoaderBase::HandlerPtr SceneLoaderBase::SwitchToScene(
    std::string_view target_scene, float fade_duration, engine::LoadSceneMode /*scene_load_mode*/) {
  return SwitchToScene(target_scene, fade_duration);
}

SceneLoaderBase::HandlerPtr SceneLoaderBase::SwitchToScene(
    std::string_view target_scene, TransitionMethod transition_type, float fade_duration,
    engine::LoadSceneMode /*scene_load_mode*/) {
  // Default is replaced by the project's method first, so that a None from the settings also
  // counts below. With None a requested fade of 0.5 becomes 0; any other method keeps 0.5.
  if (transition_type == TransitionMethod::Default)
    transition_type = KedoSettings::settings().transition_method;
  return SwitchToScene(target_scene,
                       transition_type == TransitionMethod::None ? 0.0f : fade_duration);
}

SceneLoaderBase::HandlerPtr SceneLoaderBase::SwitchViaEmpty(std::string_view target_scene) {
  return ApplyTransition(std::make_shared<TransitionViaEmpty>(std::string(target_scene)));
}

SceneLoaderBase::HandlerPtr SceneLoaderBase::SimulateTransition(
    std::function<void()> on_screen_obscured, std::function<void()> show_ads,
    float override_duration) {
  return ApplyTransition(std::make_shared<SimulationTransitionHandler>(
      override_duration, std::move(on_screen_obscured), std::move(show_ads)));
}

SceneLoaderBase::HandlerPtr SceneLoaderBase::SimulateTransition(
    std::string_view name, std::function<void()> on_screen_obscured, float override_duration) {
  return ApplyTransition(std::make_shared<SimulationTransitionOffersHandler>(
      std::string(name), override_duration, std::move(on_screen_obscured)));
}

// Takes the handler into the single slot. While a transition runs, the new handler is dropped and
// the running one is returned, so a caller may get a handler with a different target than it asked
// for. A null or invalid handler gives nullptr and leaves the slot empty.
SceneLoaderBase::HandlerPtr SceneLoaderBase::ApplyTransition(HandlerPtr handler) {
  auto& loader = Loader();
  if (loader.transition_handler) {
    SceneError("There is still a transition to the scene, so the next transition is impossible!");
    return loader.transition_handler;
  }
  if (!handler || !handler->IsValid()) return nullptr;
  loader.transition_handler = std::move(handler);
  // Asked first so that the message is not put together when the log is off.
  if (SceneLogOn()) {
    LogScene("Apply " + loader.transition_handler->TypeName() + ": " +
             loader.transition_handler->target_scene);
  }
  return loader.transition_handler;
}

void SceneLoaderBase::SwithToFirstScene() {
  SwitchToScene(KedoSettings::settings().first_scene_name, -1.0f);
}

void SceneLoaderBase::StaticAwake() {
  // Marked as done before the branch, so it is recorded on both paths.
  AwakeStatic::Done(typeid(SceneLoaderBase));
  if (GetCurrentSceneName() == zero_scene) {
    CoroutineHandler::Start(SwitchAtEndOfFrame(), false);
    return;
  }
  // Started straight in a scene of the game (only the editor does that): its buttons still
  // need an event system to hear taps.
  if (engine::Application::isEditor()) EnsureEventSystem();
}

// ---- Scene names -----------------------------------------------------------------------------

std::string SceneLoaderBase::GetCurrentSceneName() {
  return engine::SceneManager::GetActiveScene().name();
}

std::string SceneLoaderBase::GetTargetSceneName() {
  const auto& handler = Loader().transition_handler;
  // Without a transition the target is the scene already active, so the result can be used without
  // asking whether one runs.
  return handler ? handler->target_scene : GetCurrentSceneName();
}

void SceneLoaderBase::SetTargetScene(std::string_view scene) {
  auto& handler = Loader().transition_handler;
  if (!handler) {
    SceneError("You can set the target scene only when switching the scene transition.");
    return;
  }
  handler->target_scene = std::string(scene);
}

std::string SceneLoaderBase::GetSuspendedSceneName() { return Loader().suspended_scene; }
std::string SceneLoaderBase::GetPreviousSceneName() { return Loader().previous_scene; }

bool SceneLoaderBase::IsSceneActive(std::string_view scene_name) {
  const engine::Scene active = engine::SceneManager::GetActiveScene();
  if (SameSceneName(active.name(), scene_name)) return true;
  // While the scene with build index 0 is active, none_scene counts as active too, besides that
  // scene's real name.
  return active.buildIndex() == 0 && SameSceneName(scene_name, none_scene);
}

bool SceneLoaderBase::IsLoadingLevel() { return Loader().transition_handler != nullptr; }

bool SceneLoaderBase::IsSwitchingTo(std::string_view scene) {
  const auto& loader = Loader();
  // An empty name has to be refused here, since it would equal suspended_scene whenever no scene
  // is suspended.
  if (!loader.transition_handler || scene.empty()) return false;
  // The suspended scene counts as well, so asking for it again during the transition is also taken
  // as a repeat.
  return SameSceneName(loader.transition_handler->target_scene, scene) ||
         SameSceneName(loader.suspended_scene, scene);
}
SceneLoaderBase::HandlerPtr SceneLoaderBase::GetTransitionHandler() {
  return Loader().transition_handler;
}
std::string SceneLoaderBase::first_scene() { return KedoSettings::settings().first_scene_name; }
float SceneLoaderBase::transition_duration() {
  return KedoSettings::settings().transition_duration;
}

// ---- Events ----------------------------------------------------------------------------------

void SceneLoaderBase::AddOnScreenObscured(SafeEvent<void()>::Listener listener) {
  Loader().screenObscured += std::move(listener);
}
void SceneLoaderBase::RemoveOnScreenObscured(const SafeEvent<void()>::Listener& listener) {
  Loader().screenObscured -= listener;
}

void SceneLoaderBase::AddOnLoadProgressChange(ProgressListener listener) {
  if (!listener) return;
  auto& loader = Loader();
  std::lock_guard guard(loader.progressLock);
  // The list is copied and replaced, never changed in place, so a ChangeLoadProgress that is going
  // through the old list is not disturbed.
  auto next = std::make_shared<std::vector<ProgressListener>>(*loader.progressListeners);
  next->push_back(std::move(listener));
  loader.progressListeners = std::move(next);
}

void SceneLoaderBase::RemoveOnLoadProgressChange(const ProgressListener& listener) {
  auto& loader = Loader();
  std::lock_guard guard(loader.progressLock);
  auto next = std::make_shared<std::vector<ProgressListener>>(*loader.progressListeners);
  const auto found = std::find(next->begin(), next->end(), listener);
  if (found == next->end()) return;
  // Takes out the first equal entry only; a listener added twice needs two removals.
  next->erase(found);
  loader.progressListeners = std::move(next);
}

void SceneLoaderBase::ScreenObscured() {
  LogScene("Call Screen Obscured event");
  Loader().screenObscured.Invoke();
}

void SceneLoaderBase::ChangeLoadProgress(float percent) {
  std::shared_ptr<const std::vector<ProgressListener>> listeners;
  {
    auto& loader = Loader();
    std::lock_guard guard(loader.progressLock);
    // Only the pointer is copied under the lock and the listeners are called after it is released.
    // A listener may therefore add or remove listeners, which would otherwise lock the same mutex
    // twice. One removed during the round can still receive this value.
    listeners = loader.progressListeners;
  }
  // The try surrounds the whole loop: a listener that throws is logged and ends the round, so
  // those after it miss this value.
  try {
    for (const ProgressListener& listener : *listeners) listener(percent);
  } catch (const std::exception& e) {
    KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "OnLoadProgressChange", e);
  }
}

// Frees the slot at once, so IsLoadingLevel turns false and a new transition may start while the
// old handler's routines are still finishing. Without a running transition it changes nothing.
void SceneLoaderBase::CompleteTransition() {
  auto& loader = Loader();
  if (loader.transition_handler && SceneLogOn()) {
    LogScene("Complete " + loader.transition_handler->TypeName() + ": " +
             loader.transition_handler->target_scene);
  }
  if (loader.transition_handler) {
    // The handler is kept rather than released, because this call may come from one of its own
    // routines, and destroying it here would pull the object away from under running code.
    // ReleaseFinishedHandlers drops it from the next frame on, once HasRunningRoutines is false.
    loader.finishing_handlers.push_back(std::move(loader.transition_handler));
    NextFrameCall::Add(&ReleaseFinishedHandlers);
  }
  loader.transition_handler = nullptr;
}

}  // namespace Kedo
