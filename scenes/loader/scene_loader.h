// The game's typed front over the scene loader: scenes named by the Scenes enumeration.
#pragma once

#include <functional>
#include <optional>

#include "foundation/scheduling/safe_event.h"
#include "foundation/settings/settings_types.h"
#include "platform/ads.h"
#include "platform/scene.h"
#include "scenes/loader/scene_loader_base.h"
#include "scenes/loader/scenes.h"

namespace Kedo {

class SceneLoader {
 public:
  using OnSceneLoadedDelegate = engine::Delegate<void(Scenes from, Scenes to)>;

  // The first listener hooks the engine's active-scene change, the last one removed unhooks it.
  static void AddOnSceneLoaded(OnSceneLoadedDelegate listener);
  static void RemoveOnSceneLoaded(const OnSceneLoadedDelegate& listener);
  // The active scene as a value; None for a scene that is not listed.
  static Scenes GetCurrentScene();

  static SceneLoaderBase::HandlerPtr SwitchToScene(Scenes target_scene,
                                                   float fade_duration = -1.0f);
  static SceneLoaderBase::HandlerPtr SwitchToScene(Scenes target_scene, float fade_duration,
                                                   engine::LoadSceneMode scene_load_mode);
  static SceneLoaderBase::HandlerPtr SwitchToScene(
      Scenes target_scene, TransitionMethod transition_type, float fade_duration = -1.0f,
      engine::LoadSceneMode scene_load_mode = engine::LoadSceneMode::Single);
  // With `show_ads`, the ads manager shows an interstitial while the screen is dark.
  static SceneLoaderBase::HandlerPtr SimulateTransition(std::function<void()> on_screen_obscured,
                                                        bool show_ads = true,
                                                        float override_duration = -1.0f);
  // Sets the banner position, then shows or hides the small banner when `visible` has a value.
  static void OverrideBannerSettings(std::optional<bool> visible = std::nullopt,
                                     engine::AdPosition pos = engine::AdPosition::Undefined);
};

}  // namespace Kedo
