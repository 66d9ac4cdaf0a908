// One scene change carried out for the scene loader: darken, announce that the screen is
// obscured, let the offers decide, load the waiting resources, load and activate the scene,
// reveal, report completion. A handler is used once.
//
// Ownership: the scene loader owns the handler, from ApplyTransition until the transition has
// completed and every routine the handler started has ended. Callbacks (the next-frame start,
// fade ends) hold weak handles; routines use the handler directly, which that rule keeps valid.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async_operation.h"
#include "platform/math.h"
#include "platform/routines.h"
#include "scenes/offers/scene_offer.h"

namespace Kedo {

class TransitionHandler : public std::enable_shared_from_this<TransitionHandler> {
 public:
  static constexpr uint8_t loadStateAwake = 0;
  static constexpr uint8_t loadStateWaitOfPrepare = 1;
  static constexpr uint8_t loadStatePrepare = 2;

  // A negative duration means the project's transition_duration, for both fades.
  TransitionHandler(std::string scene, float duration);
  virtual ~TransitionHandler() = default;

  float fade_out_duration;  // the reveal
  float fade_in_duration;   // the darkening
  float animation_duration = 0.0f;
  bool visible_loading_ui = true;
  bool handle_loadables = true;
  bool allow_screen_obscured_event = true;
  engine::Color fade_color = engine::Color::clear();  // clear: the fade template's own colour
  std::string target_scene;
  uint8_t loadState = loadStateAwake;
  bool allow_done_transition = true;
  engine::RoutineHandle loadAction;

  // Settings, chainable right after SwitchToScene (the handler starts at the next frame).
  TransitionHandler* FadeInDuration(float in_fade);
  TransitionHandler* FadeOutDuration(float out_fade);
  TransitionHandler* FadeColor(engine::Color color);
  TransitionHandler* VisibleLoading(bool visible);
  TransitionHandler* HandleILoadable(bool handle_all_resources);
  TransitionHandler* AnimationDuration(float duration);
  TransitionHandler* AllowScreenObscuredEvent(bool allow);
  virtual TransitionHandler* AllowSceneActivation(bool allow);
  TransitionHandler* AllowSceneActivation() { return AllowSceneActivation(true); }
  bool IsSceneActivationAllowed() const { return allow_done_transition; }

  // Stops the running transition: its load routine ends and the reveal is instant.
  static void Stop();

  // Checks the target and that the handler has not run, then queues its start for the next frame.
  bool IsValid();
  // An offer shown in its own scene reports that it is done (the offers simulation acts on it).
  virtual void CompleteOffer(ISceneOffer* sceneOffer);
  // Reveals the screen and ends the transition (the reveal goes on after it).
  virtual void Complete();

  // The handler's type name for log lines.
  std::string TypeName() const;
  // Whether a routine the handler started still runs (the loader keeps it alive until none does).
  bool HasRunningRoutines();

 protected:
  virtual void PrepareTransition() = 0;
  virtual engine::RoutinePtr LoadAction() = 0;

  void NextFrameInit();
  void ScreenObscured();
  OfferReply CheckAllOffers(const std::string& current_scene);
  void ContinueLoadAfterAdsOfferDone(bool adsVisible);
  // Goes on with ContinueLoad once the full-screen ad reports that it closed.
  void WaitForAdToClose();
  void ContinueLoad();
  // Starts loading target_scene over the current scene, falling back to the project's first
  // scene. Null (after the error and the no-connection warning) when neither can be loaded.
  engine::AsyncOperationPtr StartTargetLoad();
  // Real seconds of animation_duration still to wait since `loadStart` (<= 0: none).
  float RemainingAnimationTime(float loadStart) const;
  // Starts one of the handler's routines on the persistent runner and remembers it.
  engine::RoutineHandle StartRoutine(engine::RoutinePtr routine);
  // A callback (the end of a fade) that calls `step` unless the handler is gone by then.
  template <class Handler>
  std::function<void()> WhileAlive(void (Handler::*step)()) {
    return [weak = weak_from_this(), step] {
      if (const auto alive = weak.lock()) (static_cast<Handler*>(alive.get())->*step)();
    };
  }

 private:
  std::vector<engine::RoutineHandle> routines_;
};

}  // namespace Kedo
