/*
 * Covers the screen and reveals it again while the current scene stays loaded. In both handlers
 * the end of the darkening fade runs ScreenGotObscured, which either continues to Load at once or
 * first waits for an ad. The offers variant can also load a scene additively; CompleteOffer then
 * darkens the screen again and goes on to Load, which unloads that scene. Load comes last in both:
 * it waits for resources, the minimum time and permission to finish, then completes the transition
 * and calls screen_changed.
 */
#include "foundation/bootstrap/service_canvas.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/shared/ads_interop.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scenes/fade/service_fade.h"
#include "scenes/loader/loader_state.h"
#include "scenes/loader/scene_services.h"
#include "scenes/transitions/transition_handlers.h"

namespace Kedo {

using detail::LogScene;

namespace {
// The callback is optional. A standard exception thrown by it is logged here, so it does not
// travel on into the Load coroutine that made the call.
void CallScreenChanged(const std::function<void()>& screen_changed) {
  LogScene("Simulation call Screen Changed event");
  if (!screen_changed) return;
  try {
    screen_changed();
  } catch (const std::exception& e) {
    KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "On Screen Changed", e);
  }
}
}  // namespace

// ---- Without offers --------------------------------------------------------------------------

SimulationTransitionHandler::SimulationTransitionHandler(
    float duration, std::function<void()> screen_changed_callback,
    std::function<void()> show_ads_callback)
    : TransitionHandler(SceneLoaderBase::transition_simulation, duration),
      show_ads(std::move(show_ads_callback)),
      screen_changed(std::move(screen_changed_callback)) {
  // These replace the base defaults, which show the loading UI and leave the colour to the fade
  // template. The chained setters can still change them before the next-frame start.
  visible_loading_ui = false;
  handle_loadables = true;
  fade_color = engine::Color::black();
}

void SimulationTransitionHandler::PrepareTransition() {
  LogScene("Prepare simulation transition without change scene");
  ServiceFade::FadeScreen(1.0f, fade_in_duration,
                          WhileAlive(&SimulationTransitionHandler::ScreenGotObscured), fade_color);
}

void SimulationTransitionHandler::ScreenGotObscured() {
  ScreenObscured();
  // With no ad callback, or with a full-screen ad already up, no ad is requested and loading
  // starts straight away.
  if (!show_ads || Ads::AdsInterop::isFullscreenAdVisible()) {
    ContinueLoad();
    return;
  }
  // Subscribe before asking for the ad: a close reported during show_ads would otherwise be
  // missed, and nothing else here would start Load.
  WaitForAdToClose();
  show_ads();
}

engine::RoutinePtr SimulationTransitionHandler::LoadAction() { return Load(); }

engine::Coroutine SimulationTransitionHandler::Load() {
  const float loadStart = engine::Time::realtimeSinceStartup();
  // Resources are loaded only when some are waiting, so an idle transition spends no frame on this
  // step and never shows the loading UI.
  if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
    if (visible_loading_ui) ServiceFade::ShowLoadingUI();
    co_yield engine::Wait::For(SceneLoaderBase::LoadResourcesAction());
  }
  // Time spent on resources counts towards animation_duration: with 2 s requested and 0.5 s
  // already used, 1.5 s are waited here.
  if (const float left = RemainingAnimationTime(loadStart); left > 0.0f)
    co_yield engine::Wait::Realtime(left);
  while (!allow_done_transition) co_yield nullptr;
  // Completion goes first, so the reveal has already been started when the callback runs. Reading
  // screen_changed afterwards relies on the loader keeping the handler until this routine ends.
  Complete();
  CallScreenChanged(screen_changed);
}

// ---- With offers -----------------------------------------------------------------------------

SimulationTransitionOffersHandler::SimulationTransitionOffersHandler(
    std::string name, float duration, std::function<void()> screen_changed_callback)
    : TransitionHandler(name, duration),
      screen_changed(std::move(screen_changed_callback)),
      transition_name(name) {
  visible_loading_ui = false;
  handle_loadables = true;
  fade_color = engine::Color::black();
}

void SimulationTransitionOffersHandler::PrepareTransition() {
  LogScene("Prepare simulation transition without change scene");
  ServiceFade::FadeScreen(1.0f, fade_in_duration,
                          WhileAlive(&SimulationTransitionOffersHandler::ScreenGotObscured),
                          fade_color);
}

// Only ShownNoAds leaves the switch and loads the scene named by target_scene. The other replies
// either continue at once or leave the next step to the ad's visibility event.
void SimulationTransitionOffersHandler::ScreenGotObscured() {
  ScreenObscured();
  const OfferReply reply =
      SceneLoaderBase::CheckAllOffers(transition_name, SceneLoaderBase::transition_simulation);
  switch (reply) {
    case OfferReply::Skipped:
      ContinueLoad();
      return;
    case OfferReply::ShowWithAds:
      WaitForAdToClose();
      return;
    case OfferReply::ShownNoAds:
      break;
  }
  if (visible_loading_ui) ServiceFade::ShowLoadingUI();
  LogScene("Load Offer scene: " + target_scene);
  engine::AsyncOperationPtr operation =
      engine::SceneManager::LoadSceneAsync(target_scene, engine::LoadSceneMode::Additive);
  // With no load operation there is no offer scene to report completion, so the transition moves
  // on by itself.
  if (!operation) {
    ContinueLoad();
    return;
  }
  // The offer scene's routine clears loadAction when the scene shows; one that ended at once did.
  const engine::RoutineHandle handle = StartRoutine(LoadOfferScene(operation));
  // While this handle is held, ContinueLoad ignores calls and Stop can end the routine.
  if (!handle.isDone()) loadAction = handle;
}

engine::Coroutine SimulationTransitionOffersHandler::LoadOfferScene(
    engine::AsyncOperationPtr operation) {
  // The scene load was started before this routine, so the wait overlaps with it instead of adding
  // to it.
  if (animation_duration > 0.0f) co_yield engine::Wait::Realtime(animation_duration);
  while (!operation->isDone()) co_yield nullptr;
  const engine::Scene offerScene = engine::SceneManager::GetSceneByName(target_scene);
  // Only one listener may hear: switch off the first one the offer scene brings.
  for (engine::GameObject* root : offerScene.GetRootGameObjects()) {
    if (auto* listener = root->GetComponentInChildren<engine::AudioListener>(true)) {
      listener->SetEnabled(false);
      break;
    }
  }
  engine::SceneManager::SetActiveScene(offerScene);
  ServiceFade::HideLoadingUI();
  // Must be cleared before the offer completes, because ContinueLoad does nothing while loadAction
  // is set and Load would then never start.
  loadAction = nullptr;
  ServiceFade::FadeScreen(0.0f, fade_out_duration, nullptr, fade_color);
  EnsureEventSystem();
}

// Darkens first and calls ContinueLoad only at the end of the fade, so the offer scene is unloaded
// behind a covered screen.
void SimulationTransitionOffersHandler::CompleteOffer(ISceneOffer* /*sceneOffer*/) {
  LogScene("Complete offer");
  ServiceFade::FadeScreen(1.0f, fade_in_duration,
                          WhileAlive(&SimulationTransitionOffersHandler::ContinueLoad), fade_color);
}

engine::RoutinePtr SimulationTransitionOffersHandler::LoadAction() { return Load(); }

engine::Coroutine SimulationTransitionOffersHandler::Load() {
  const float loadStart = engine::Time::realtimeSinceStartup();
  // Both names start out equal, so a difference means that an offer scene was targeted and has to
  // be unloaded. A null unload operation skips the wait, and the name is then set back.
  if (target_scene != transition_name) {
    const engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(target_scene);
    while (unload && !unload->isDone()) co_yield nullptr;
    target_scene = transition_name;
  }
  if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
    if (visible_loading_ui) ServiceFade::ShowLoadingUI();
    co_yield engine::Wait::For(SceneLoaderBase::LoadResourcesAction());
  }
  if (const float left = RemainingAnimationTime(loadStart); left > 0.0f)
    co_yield engine::Wait::Realtime(left);
  while (!allow_done_transition) co_yield nullptr;
  SceneServices::LogEvent("LogScreen", transition_name);
  Complete();
  CallScreenChanged(screen_changed);
}

}  // namespace Kedo
