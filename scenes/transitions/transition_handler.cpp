/*
 * Provides the steps that the concrete transitions share. IsValid queues NextFrameInit, which
 * calls the derived PrepareTransition; the derived class returns through CheckAllOffers,
 * WaitForAdToClose or ContinueLoad, and ContinueLoad starts the routine from LoadAction. That
 * routine is expected to end in Complete. loadState keeps the preparation from starting twice,
 * loadAction does the same for the load, and routines_ tells the loader how long the handler is
 * still in use.
 */
#include "scenes/transitions/transition_handler.h"

#include "foundation/bootstrap/service_canvas.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/scheduling/next_frame_call.h"
#include "foundation/settings/kedo_settings.h"
#include "foundation/shared/ads_interop.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/type_name.h"
#include "scenes/fade/service_fade.h"
#include "scenes/loader/loader_state.h"
#include "scenes/loader/scene_services.h"

namespace Kedo {

using detail::LogScene;
using detail::SceneError;

namespace {
// Only negative values are replaced: -1 gives the project's setting, while 0 stays 0. The fade
// setters use it too, so passing a negative value to them restores the default.
float OrDefault(float duration) {
  return duration < 0.0f ? KedoSettings::settings().transition_duration : duration;
}
}  // namespace

TransitionHandler::TransitionHandler(std::string scene, float duration)
    : fade_out_duration(OrDefault(duration)),
      fade_in_duration(OrDefault(duration)),
      target_scene(std::move(scene)) {}

// typeid on a polymorphic object gives its dynamic type, so derived handlers log their own names
// without overriding this.
std::string TransitionHandler::TypeName() const { return engine::TypeNameOf(typeid(*this)); }

// ---- Settings --------------------------------------------------------------------------------

TransitionHandler* TransitionHandler::FadeInDuration(float in_fade) {
  fade_in_duration = OrDefault(in_fade);
  return this;
}
TransitionHandler* TransitionHandler::FadeOutDuration(float out_fade) {
  fade_out_duration = OrDefault(out_fade);
  return this;
}
TransitionHandler* TransitionHandler::FadeColor(engine::Color color) {
  fade_color = color;
  return this;
}
TransitionHandler* TransitionHandler::VisibleLoading(bool visible) {
  visible_loading_ui = visible;
  return this;
}
TransitionHandler* TransitionHandler::HandleILoadable(bool handle_all_resources) {
  handle_loadables = handle_all_resources;
  return this;
}
TransitionHandler* TransitionHandler::AnimationDuration(float duration) {
  animation_duration = duration;
  return this;
}
TransitionHandler* TransitionHandler::AllowScreenObscuredEvent(bool allow) {
  LogScene("Set Wait of allowance to complete transition");
  allow_screen_obscured_event = allow;
  return this;
}
// The load routines check this flag again each frame while they wait to finish, so it can be
// withdrawn or granted in the middle of a transition. Handlers that hold a scene operation
// override this to pass the value on.
TransitionHandler* TransitionHandler::AllowSceneActivation(bool allow) {
  LogScene(std::string("Allow scene activation state changed to ") + (allow ? "True" : "False"));
  allow_done_transition = allow;
  return this;
}

// ---- Start and shared steps ------------------------------------------------------------------

bool TransitionHandler::IsValid() {
  // none_scene is the name TransitionViaEmpty gives to its temporary empty scene, so it is refused
  // as a target.
  if (target_scene.empty() || target_scene == SceneLoaderBase::none_scene) {
    SceneError("Switch to Null scene is impossible!");
    return false;
  }
  if (loadAction) {
    SceneError("The current transition is considered completed and cannot be reused.");
    return false;
  }
  // The state has to be set before the call runs, since NextFrameInit acts only in this state.
  // WhileAlive needs a shared_ptr to own the handler already; otherwise its weak pointer is empty
  // and the start is silently dropped.
  loadState = loadStateWaitOfPrepare;
  NextFrameCall::Add(WhileAlive(&TransitionHandler::NextFrameInit));
  return true;
}

void TransitionHandler::NextFrameInit() {
  // If IsValid was called twice within a frame, two calls are queued: the first moves the state on
  // and the second ends here.
  if (loadState != loadStateWaitOfPrepare) {
    LogScene("The call init the scene transition, was ignored since init already started.");
    return;
  }
  loadState = loadStatePrepare;
  PrepareTransition();
}

void TransitionHandler::ScreenObscured() {
  if (allow_screen_obscured_event) SceneLoaderBase::ScreenObscured();
}

// Any reply other than ShowWithAds starts the load before this returns. The reply is passed back
// so that the caller can adjust the screen while an ad is up.
OfferReply TransitionHandler::CheckAllOffers(const std::string& current_scene) {
  const OfferReply reply = SceneLoaderBase::CheckAllOffers(current_scene, target_scene);
  if (reply == OfferReply::ShowWithAds) {
    WaitForAdToClose();
  } else {
    ContinueLoad();
  }
  return reply;
}

// Does not look at whether an ad is visible now; it reacts only to a later event. It must
// therefore be called before the ad can close.
void TransitionHandler::WaitForAdToClose() {
  Ads::AdsInterop::OnFullscreenAdVisibilityChanged() +=
      NL_BIND(this, &TransitionHandler::ContinueLoadAfterAdsOfferDone);
}

// The event also reports an ad opening, which is ignored. Unsubscribing on the first close keeps
// later ads from reaching this handler.
void TransitionHandler::ContinueLoadAfterAdsOfferDone(bool adsVisible) {
  if (adsVisible) return;
  Ads::AdsInterop::OnFullscreenAdVisibilityChanged() -=
      NL_BIND(this, &TransitionHandler::ContinueLoadAfterAdsOfferDone);
  LogScene("Continue transition after all offers done");
  ContinueLoad();
}

// An ad closing, an offer completing and the end of a fade can all lead here. The first call
// stores loadAction, and later ones are ignored while it is set.
void TransitionHandler::ContinueLoad() {
  if (loadAction) {
    LogScene(
        "The call to continue loading the scene, after processing the Scene Offers, was ignored "
        "since the load "
        "already started.");
    return;
  }
  LogScene("Start coroutine of Load scene resources");
  loadAction = StartRoutine(LoadAction());
}

void TransitionHandler::CompleteOffer(ISceneOffer* /*sceneOffer*/) {}

// Called at the end of a load routine and by Stop. The loader is told last, once the reveal has
// been started with this handler's duration and colour.
void TransitionHandler::Complete() {
  // A transition stopped while an ad showed must not hear the ad close: it may be gone by then.
  Ads::AdsInterop::OnFullscreenAdVisibilityChanged() -=
      NL_BIND(this, &TransitionHandler::ContinueLoadAfterAdsOfferDone);
  EnsureEventSystem();
  if (visible_loading_ui) ServiceFade::HideLoadingUI();
  ServiceFade::FadeScreen(0.0f, fade_out_duration, nullptr, fade_color);
  SceneLoaderBase::CompleteTransition();
}

// Acts on the loader's current handler and does nothing when there is none. The fade duration is
// zeroed before Complete because Complete reads it to start the reveal.
void TransitionHandler::Stop() {
  const auto handler = SceneLoaderBase::GetTransitionHandler();
  if (!handler) return;
  LogScene("Stop transition action");
  CoroutineHandler::Stop(handler->loadAction);
  handler->fade_out_duration = 0.0f;
  handler->Complete();
}

engine::RoutineHandle TransitionHandler::StartRoutine(engine::RoutinePtr routine) {
  engine::RoutineHandle handle = CoroutineHandler::Start(std::move(routine), false);
  // A routine can finish during Start itself; such a handle needs no tracking.
  if (!handle.isDone()) routines_.push_back(handle);
  return handle;
}

// Finished handles are dropped as a side effect, so the list holds only running routines after
// each call.
bool TransitionHandler::HasRunningRoutines() {
  std::erase_if(routines_, [](const engine::RoutineHandle& h) { return h.isDone(); });
  return !routines_.empty();
}

// With animation_duration 2, a start 0.5 s ago gives 1.5 and one 3 s ago gives -1. Callers wait
// only on a positive result.
float TransitionHandler::RemainingAnimationTime(float loadStart) const {
  if (animation_duration <= 0.0f) return 0.0f;
  return animation_duration - (engine::Time::realtimeSinceStartup() - loadStart);
}

}  // namespace Kedo

namespace Kedo {

engine::AsyncOperationPtr TransitionHandler::StartTargetLoad() {
  LogScene("Load target scene: " + target_scene);
  auto operation =
      engine::SceneManager::LoadSceneAsync(target_scene, engine::LoadSceneMode::Single);
  const std::string first = KedoSettings::settings().first_scene_name;
  // The name check avoids asking for the same scene twice. target_scene is overwritten because the
  // load routines later wait for the scene of that name to become current, which after a fallback
  // is the first scene.
  if (!operation && target_scene != first) {
    target_scene = first;
    operation = engine::SceneManager::LoadSceneAsync(target_scene, engine::LoadSceneMode::Single);
  }
  if (!operation) {
    KedoDebugExtensions::Error(KedoDebug::SceneLoader,
                               "First scene " + target_scene + " are not found.");
    SceneServices::ShowNoConnection(true, true);
  }
  return operation;
}

}  // namespace Kedo
