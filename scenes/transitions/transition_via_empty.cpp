/*
 * Swaps scenes by way of a temporary empty one, so the old scene is unloaded before the target
 * starts loading. SceneFaded records the old scene's name and starts LoadEmptyScene, which unloads
 * it and then consults the offers. Load follows at once or after an ad has closed. The overlay is
 * lifted for the ad and restored when Load begins.
 */
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scenes/fade/service_fade.h"
#include "scenes/loader/loader_state.h"
#include "scenes/transitions/transition_handlers.h"

namespace Kedo {

using detail::LogScene;

TransitionHandler* TransitionViaEmpty::AllowSceneActivation(bool allow) {
  TransitionHandler::AllowSceneActivation(allow);
  // Reaches a load in progress; before that, the flag stored by the base is applied when Load
  // creates the operation.
  if (operation) operation->SetAllowSceneActivation(allow);
  return this;
}

void TransitionViaEmpty::PrepareTransition() {
  LogScene("Prepare transition via empty");
  ServiceFade::FadeScreen(1.0f, fade_in_duration, WhileAlive(&TransitionViaEmpty::SceneFaded),
                          fade_color);
}

void TransitionViaEmpty::SceneFaded() {
  ScreenObscured();
  if (visible_loading_ui) ServiceFade::ShowLoadingUI();
  SceneLoaderBase::ChangeLoadProgress(0.01f);
  // The name must be read before LoadEmptyScene changes the active scene; the unload and the offer
  // check both use it.
  current_scene = SceneLoaderBase::GetCurrentSceneName();
  StartRoutine(LoadEmptyScene());
}

engine::Coroutine TransitionViaEmpty::LoadEmptyScene() {
  LogScene("Load empty scene");
  const engine::Scene empty = engine::SceneManager::CreateScene(SceneLoaderBase::none_scene);
  // The empty scene takes over first, so an active scene remains when the old one goes.
  engine::SceneManager::SetActiveScene(empty);
  const engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(current_scene);
  while (unload && !unload->isDone()) {
    // Unloading fills the first half of the bar: progress 0.8 shows as 0.4.
    SceneLoaderBase::ChangeLoadProgress(unload->progress() * 0.5f);
    co_yield nullptr;
  }
  // The overlay is made transparent only when an ad is to be shown. For other replies
  // CheckAllOffers has already started Load, which needs the screen dark.
  if (CheckAllOffers(current_scene) == OfferReply::ShowWithAds) ServiceFade::SetAlpha(0.0f);
}

engine::RoutinePtr TransitionViaEmpty::LoadAction() { return Load(); }

engine::Coroutine TransitionViaEmpty::Load() {
  ServiceFade::SetAlpha(1.0f);
  const float loadStart = engine::Time::realtimeSinceStartup();
  if (handle_loadables) {
    // With nothing waiting the step is a single frame.
    if (auto resources = SceneLoaderBase::LoadResourcesAction())
      co_yield engine::Wait::For(std::move(resources));
    else
      co_yield nullptr;
  }

  operation = StartTargetLoad();
  if (!operation) {
    co_return;
  }
  operation->SetAllowSceneActivation(allow_done_transition);
  if (const float left = RemainingAnimationTime(loadStart); left > 0.0f)
    co_yield engine::Wait::Realtime(left);
  while (!operation->isDone()) {
    // Loading continues from 0.6: progress 0.5 shows as 0.85, and 0.9 would give 1.05, so it is
    // capped at 1.
    SceneLoaderBase::ChangeLoadProgress(std::min(operation->progress() * 0.5f + 0.6f, 1.0f));
    co_yield nullptr;
  }
  SceneLoaderBase::ChangeLoadProgress(1.0f);
  while (!allow_done_transition || !SceneLoaderBase::IsSceneActive(target_scene)) co_yield nullptr;
  Complete();
}

}  // namespace Kedo
