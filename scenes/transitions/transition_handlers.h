// The four transitions: the default one, one through an empty scene, and two that darken and
// reveal without changing scene.
#pragma once

#include <functional>

#include "platform/async_operation.h"
#include "scenes/transitions/transition_handler.h"

namespace Kedo {

// Fade out, offers, resources, the target scene over the current one, fade in.
class TransitionHandlerMain : public TransitionHandler {
 public:
  using TransitionHandler::TransitionHandler;
  TransitionHandler* AllowSceneActivation(bool allow) override;
  engine::AsyncOperationPtr operation;

 protected:
  void PrepareTransition() override;
  engine::RoutinePtr LoadAction() override;

 private:
  void ChangeScene();
  engine::Coroutine Load();
};

// Unloads the current scene into an empty one first, then loads the target.
class TransitionViaEmpty : public TransitionHandler {
 public:
  explicit TransitionViaEmpty(std::string scene) : TransitionHandler(std::move(scene), -1.0f) {}
  TransitionHandler* AllowSceneActivation(bool allow) override;
  std::string current_scene;
  engine::AsyncOperationPtr operation;

 protected:
  void PrepareTransition() override;
  engine::RoutinePtr LoadAction() override;

 private:
  void SceneFaded();
  engine::Coroutine LoadEmptyScene();
  engine::Coroutine Load();
};

// Darkens and reveals without changing scene; may show an interstitial while dark.
class SimulationTransitionHandler : public TransitionHandler {
 public:
  SimulationTransitionHandler(float duration, std::function<void()> screen_changed_callback,
                              std::function<void()> show_ads_callback);
  std::function<void()> show_ads;
  std::function<void()> screen_changed;

 protected:
  void PrepareTransition() override;
  engine::RoutinePtr LoadAction() override;

 private:
  void ScreenGotObscured();
  engine::Coroutine Load();
};

// Darkens and reveals without changing scene, letting the offers show an offer scene on top in
// between; the transition runs until the offer completes.
class SimulationTransitionOffersHandler : public TransitionHandler {
 public:
  SimulationTransitionOffersHandler(std::string name, float duration,
                                    std::function<void()> screen_changed_callback);
  std::function<void()> screen_changed;
  std::string transition_name;
  void CompleteOffer(ISceneOffer* sceneOffer) override;

 protected:
  void PrepareTransition() override;
  engine::RoutinePtr LoadAction() override;

 private:
  void ScreenGotObscured();
  engine::Coroutine LoadOfferScene(engine::AsyncOperationPtr operation);
  engine::Coroutine Load();
};

}  // namespace Kedo
