/*
 * Translates between the Scenes enumeration and the scene names SceneLoaderBase works with, and
 * forwards the switches to it. It keeps a state of its own only for the scene-changed event, which
 * is attached to the engine's event just while it has listeners. Simulated transitions get their
 * ad step here, and banner settings go on to SceneServices.
 */
#include "scenes/loader/scene_loader.h"

#include "foundation/shared/ads_interop.h"
#include "platform/static_state.h"
#include "scenes/loader/scene_services.h"

namespace Kedo {

namespace {
struct FrontState {
  SafeEvent<void(Scenes, Scenes)> onSceneLoaded;
  bool hooked = false;
};
FrontState& State() {
  static FrontState state;
  return state;
}
// The reset also sets hooked back to false, so the next listener added attaches to the engine's
// event again.
NL_STATIC_RESET([] { State() = FrontState(); });

void ActiveSceneChanged(engine::Scene from, engine::Scene to) {
  // Names are converted here once for all listeners. Either side can be None when the scene is not
  // in the enumeration.
  State().onSceneLoaded.Invoke(SceneFromName(from.name()), SceneFromName(to.name()));
}
}  // namespace

void SceneLoader::AddOnSceneLoaded(OnSceneLoadedDelegate listener) {
  FrontState& s = State();
  s.onSceneLoaded += std::move(listener);
  // The second test keeps an empty delegate from attaching the hook, and hooked keeps a second
  // listener from attaching it again, which would deliver each change twice.
  if (!s.hooked && s.onSceneLoaded) {
    engine::SceneManager::activeSceneChanged() += &ActiveSceneChanged;
    s.hooked = true;
  }
}

void SceneLoader::RemoveOnSceneLoaded(const OnSceneLoadedDelegate& listener) {
  FrontState& s = State();
  s.onSceneLoaded -= listener;
  // Tested after the removal, so the hook goes only when no listener is left. Removing an unknown
  // listener changes nothing.
  if (s.hooked && !s.onSceneLoaded) {
    engine::SceneManager::activeSceneChanged() -= &ActiveSceneChanged;
    s.hooked = false;
  }
}

Scenes SceneLoader::GetCurrentScene() {
  return SceneFromName(SceneLoaderBase::GetCurrentSceneName());
}

SceneLoaderBase::HandlerPtr SceneLoader::SwitchToScene(Scenes target_scene, float fade_duration) {
  return SceneLoaderBase::SwitchToScene(SceneName(target_scene), fade_duration);
}

SceneLoaderBase::HandlerPtr SceneLoader::SwitchToScene(Scenes target_scene, float fade_duration,
                                                       engine::LoadSceneMode scene_load_mode) {
  return SceneLoaderBase::SwitchToScene(SceneName(target_scene), fade_duration, scene_load_mode);
}

SceneLoaderBase::HandlerPtr SceneLoader::SwitchToScene(Scenes target_scene,
                                                       TransitionMethod transition_type,
                                                       float fade_duration,
                                                       engine::LoadSceneMode scene_load_mode) {
  return SceneLoaderBase::SwitchToScene(SceneName(target_scene), transition_type, fade_duration,
                                        scene_load_mode);
}

SceneLoaderBase::HandlerPtr SceneLoader::SimulateTransition(
    std::function<void()> on_screen_obscured, bool show_ads, float override_duration) {
  // Stays empty without show_ads, so the handler receives no ad step at all.
  std::function<void()> ads;
  if (show_ads) {
    ads = [] {
      // The ads manager's closing callback clears the full-screen flag, also when nothing could
      // be shown (a frame later). Without the ads module nobody would: say so at once.
      if (!SceneServices::hooks().showInterstitial) {
        // The flag has to be cleared here, or whatever waits for the full-screen ad to close would
        // go on waiting.
        Ads::AdsInterop::SetIsFullscreenAdVisible(false);
        return;
      }
      SceneServices::ShowInterstitial();
    };
  }
  return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), std::move(ads),
                                             override_duration);
}

void SceneLoader::OverrideBannerSettings(std::optional<bool> visible, engine::AdPosition pos) {
  // The position is set before the visibility, so a banner shown by the next line already has its
  // place. Without a value for visible, only the position changes.
  SceneServices::SetBannerPosition(pos);
  if (visible) SceneServices::SetSmallBannerVisible(*visible);
}

}  // namespace Kedo
