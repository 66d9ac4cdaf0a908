// The common base of offers shown in a scene of their own (rate-me) or as an ad: when they may
// show, how often, and how they report that they are done.
#pragma once

#include <limits>
#include <optional>
#include <set>
#include <string>

#include "scenes/offers/scene_offer.h"

namespace Kedo {

class SceneOfferBase : public ISceneOffer {
 public:
  static constexpr float default_interval = 65.0f;

  // Scaled game time of the last completion.
  float last_show_time = std::numeric_limits<float>::lowest();
  // May appear when a transition reloads the current scene.
  bool allowOnSameScene = false;

  // The loader's current target scene.
  static std::string target_scene();

  bool IsValid() override { return true; }
  bool IsEmpty() override;
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;

  virtual bool CanBeShown(const std::string& current_scene);
  virtual float Interval(const std::string& current_scene);
  // Shows the offer (opens its content, starts an ad...) and says how; base: ShownNoAds.
  virtual OfferReply OnShow(const std::string& current_scene);
  // Called by the offer when it is done: remembers the time and lets the application go on.
  virtual void OnComplete();
  virtual int OnClose() { return 0; }

  bool IsDelayShowPassed(const std::string& current_scene);
  // Empty, "None" or not in the build (the editor logs why the offer is off).
  bool IsInvalidOfferScene(const std::optional<std::string>& name);
  static bool IsInvalidScenesList(const std::set<std::string>& list) { return list.empty(); }
  // Whether the build has the scene (always in the editor outside play mode).
  bool SceneExistInBuild(const std::string& name);
};

class SceneOfferExtension {
 public:
  // During a transition: tells the running handler. Otherwise goes on to the suspended scene.
  static void CompleteOffer(ISceneOffer* offer);
};

// Keeps the screen awake in the listed scenes (priority 80). Never shows anything.
class SleeplessSceneBaseOffer : public ISceneOffer {
 public:
  static void SetNeverSleep(bool neverSleep);
  static void SetSleepTimeout(bool neverSleep) { SetNeverSleep(neverSleep); }

  virtual bool IsNeverSleepScreen() { return false; }
  bool IsNotSleep(const std::string& scene);

  int priority() override { return 80; }
  bool IsEmpty() override;
  bool IsValid() override;
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  std::optional<std::string> OfferScene() override { return std::nullopt; }
};

// The rooms: the screen never sleeps for the whole run.
class SleeplessSceneOffer : public SleeplessSceneBaseOffer {
 public:
  SleeplessSceneOffer();
  std::set<std::string> slepless_scenes;
  std::set<std::string> ScenesList() override { return slepless_scenes; }
  bool IsNeverSleepScreen() override { return true; }
};

}  // namespace Kedo
