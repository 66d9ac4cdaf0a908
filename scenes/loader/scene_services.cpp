/*
 * Forwards each service call through a function pointer in one shared Hooks table; a call whose
 * pointer is null does nothing, and ShowInterstitial then returns false.
 */
#include "scenes/loader/scene_services.h"

namespace Kedo {

SceneServices::Hooks& SceneServices::hooks() {
  // Built on the first call, so static initialisers in other modules can fill it in whatever order
  // they run.
  static Hooks hooks;
  return hooks;
}

bool SceneServices::ShowInterstitial() {
  return hooks().showInterstitial && hooks().showInterstitial();
}

void SceneServices::SetBannerPosition(engine::AdPosition position) {
  if (hooks().setBannerPosition) hooks().setBannerPosition(position);
}

void SceneServices::SetSmallBannerVisible(bool visible) {
  if (hooks().setSmallBannerVisible) hooks().setSmallBannerVisible(visible);
}

void SceneServices::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
  if (hooks().showNoConnection) hooks().showNoConnection(layer_above_fade, isOrderedView);
}

void SceneServices::LogEvent(std::string_view event_name, std::string_view value) {
  if (hooks().logEvent) hooks().logEvent(event_name, value);
}

}  // namespace Kedo
