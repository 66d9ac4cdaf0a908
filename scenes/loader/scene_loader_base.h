// The centre of scene management: one transition at a time, the names of the current, previous,
// target and suspended scenes, the two transition events, and the registries of loadables and
// scene offers that transitions consult.
//
//   SceneLoaderBase::SwitchToScene("startScreen_Menu");        // fade, offers, load, reveal
//   SceneLoaderBase::SwitchToScene("badRoom")->AllowSceneActivation(false);
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/scheduling/safe_event.h"
#include "foundation/settings/settings_types.h"
#include "platform/delegate.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "scenes/loadables/loadable.h"
#include "scenes/offers/scene_offer.h"

namespace Kedo {

class TransitionHandler;

class SceneLoaderBase {
 public:
  static constexpr const char* zero_scene = "InitScene";
  static constexpr const char* none_scene = "None";
  static constexpr const char* transition_simulation = "Simulation-Scene";

  using HandlerPtr = std::shared_ptr<TransitionHandler>;
  using ProgressListener = engine::Delegate<void(float)>;

  // ---- Scene switching -----------------------------------------------------------------------
  // A default transition; a negative duration means the project's transition_duration.
  static HandlerPtr SwitchToScene(std::string_view target_scene, float fade_duration = -1.0f);
  // `scene_load_mode` is accepted and not used: the target always replaces the current scene.
  static HandlerPtr SwitchToScene(std::string_view target_scene, float fade_duration,
                                  engine::LoadSceneMode scene_load_mode);
  static HandlerPtr SwitchToScene(
      std::string_view target_scene, TransitionMethod transition_type, float fade_duration = -1.0f,
      engine::LoadSceneMode scene_load_mode = engine::LoadSceneMode::Single);
  static HandlerPtr SwitchViaEmpty(std::string_view target_scene);
  // Darkens and reveals without changing scene; `show_ads` may show an interstitial while dark.
  static HandlerPtr SimulateTransition(std::function<void()> on_screen_obscured,
                                       std::function<void()> show_ads,
                                       float override_duration = -1.0f);
  // The same, letting the offers show an offer scene on top in between.
  static HandlerPtr SimulateTransition(std::string_view name,
                                       std::function<void()> on_screen_obscured,
                                       float override_duration = -1.0f);
  // Installs `handler` as the running transition; refused while one runs (the running one is
  // returned) or when the handler is invalid (null).
  static HandlerPtr ApplyTransition(HandlerPtr handler);
  static void SwithToFirstScene();
  // Start-up entry point: from "InitScene", switches to the first scene after this frame.
  static void StaticAwake();

  // ---- Scene names ---------------------------------------------------------------------------
  static std::string GetCurrentSceneName();
  static std::string GetStringCurrentScene() { return GetCurrentSceneName(); }
  static std::string GetTargetSceneName();
  static void SetTargetScene(std::string_view scene);
  static std::string GetSuspendedSceneName();
  static std::string GetPreviousSceneName();
  static bool IsSceneActive(std::string_view scene_name);
  static bool IsSceneLoaded(std::string_view) { return false; }
  static bool IsLoadingLevel();
  // Whether the running transition heads for `scene` (ignoring case), or did until an offer
  // diverted it. Controls that switch scene ignore a second tap while this holds.
  static bool IsSwitchingTo(std::string_view scene);
  static HandlerPtr GetTransitionHandler();
  static std::string first_scene();
  static float transition_duration();

  // ---- Events --------------------------------------------------------------------------------
  static void AddOnScreenObscured(SafeEvent<void()>::Listener listener);
  static void RemoveOnScreenObscured(const SafeEvent<void()>::Listener& listener);
  // Safe from any thread.
  static void AddOnLoadProgressChange(ProgressListener listener);
  static void RemoveOnLoadProgressChange(const ProgressListener& listener);
  // Raised by the transitions.
  static void ScreenObscured();
  static void ChangeLoadProgress(float percent);
  static void CompleteTransition();

  // ---- Loadables -----------------------------------------------------------------------------
  static void AddLoadable(std::shared_ptr<ILoadable> loadable);
  static void RemoveLoadable(const std::shared_ptr<ILoadable>& loadable);
  static void RemoveLoadable(const std::string& identifier);
  template <class T>
  static std::shared_ptr<T> FindLoadable() {
    for (const auto& l : loadables()) {
      if (auto t = std::dynamic_pointer_cast<T>(l)) return t;
    }
    return nullptr;
  }
  static bool IsResourcesAreWaiting();
  // The resource step of a transition: runs every waiting loadable to its end (one frame when
  // nothing waits).
  static engine::RoutinePtr LoadResourcesAction();
  static const std::list<std::shared_ptr<ILoadable>>& loadables();

  // ---- Offers --------------------------------------------------------------------------------
  static void AddOffer(std::shared_ptr<ISceneOffer> offer);
  static void RemoveOffer(const std::shared_ptr<ISceneOffer>& offer);
  template <class T>
  static void RemoveOffers() {
    RemoveOffersWhere([](const ISceneOffer& o) { return dynamic_cast<const T*>(&o) != nullptr; });
  }
  template <class T>
  static std::shared_ptr<T> FindOffer() {
    for (const auto& o : offers()) {
      if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
    }
    return nullptr;
  }
  // By value: the names usually live in the running handler, whose target the offers change.
  static OfferReply CheckAllOffers(std::string current_scene, std::string target_scene);
  static void InitializeSceneOffers();
  // Ascending priority; built on first use.
  static const std::vector<std::shared_ptr<ISceneOffer>>& offers();
  // Stores `scene` as the previous scene unless it is some offer's scene.
  static bool TrySetPreviousSceneName(const std::string& scene);

 private:
  static void RemoveOffersWhere(const std::function<bool(const ISceneOffer&)>& match);
};

}  // namespace Kedo
