/*
 * Replaces the current scene with the target behind a dark screen. The fade's end runs
 * ChangeScene, which announces the covered screen and consults the offers; the shared steps then
 * start Load. The scene operation is a member so that AllowSceneActivation can reach it while Load
 * is waiting on it.
 */
#include "foundation/diagnostics/kedo_debug.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scenes/fade/service_fade.h"
#include "scenes/loader/loader_state.h"
#include "scenes/transitions/transition_handlers.h"

namespace Kedo {

using detail::LogScene;

TransitionHandler* TransitionHandlerMain::AllowSceneActivation(bool allow) {
  // The base flag is stored as well, because the operation may not exist yet; Load hands the flag
  // over when it creates one.
  TransitionHandler::AllowSceneActivation(allow);
  if (operation) operation->SetAllowSceneActivation(allow);
  return this;
}

void TransitionHandlerMain::PrepareTransition() {
  LogScene("Prepare default transition");
  ServiceFade::FadeScreen(1.0f, fade_in_duration, WhileAlive(&TransitionHandlerMain::ChangeScene),
                          fade_color);
}

void TransitionHandlerMain::ChangeScene() {
  ScreenObscured();
  CheckAllOffers(SceneLoaderBase::GetCurrentSceneName());
}

engine::RoutinePtr TransitionHandlerMain::LoadAction() { return Load(); }

engine::Coroutine TransitionHandlerMain::Load() {
  if (visible_loading_ui) ServiceFade::ShowLoadingUI();
  SceneLoaderBase::ChangeLoadProgress(0.01f);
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
    co_return;  // the transition never completes: the loader stays busy
  }
  operation->SetAllowSceneActivation(allow_done_transition);
  // The scene is already loading during this wait, and the time spent on resources has been
  // counted too.
  if (const float left = RemainingAnimationTime(loadStart); left > 0.0f)
    co_yield engine::Wait::Realtime(left);
  while (!operation->isDone()) {
    // The bar runs slightly ahead: progress 0.5 shows as 0.55, and 0.97 is capped at 1.
    SceneLoaderBase::ChangeLoadProgress(std::min(operation->progress() + 0.05f, 1.0f));
    co_yield nullptr;
  }
  SceneLoaderBase::ChangeLoadProgress(1.0f);
  // A finished operation is not enough: the target must also be the current scene before the
  // screen is revealed.
  while (!allow_done_transition ||
         !detail::SameSceneName(SceneLoaderBase::GetCurrentSceneName(), target_scene)) {
    co_yield nullptr;
  }
  Complete();
}

}  // namespace Kedo
