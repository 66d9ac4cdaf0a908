/*
 * Turns a tap or the back key into a scene switch. Both components pick the name the same way, the
 * string field before the enumeration value, and both ask IsSwitchingTo first, because the loader
 * logs an error for a switch requested while another runs.
 */
#include "scenes/loader/scene_buttons.h"

#include "foundation/pause/key_listener.h"
#include "foundation/shared/analytics_interop.h"
#include "scenes/loader/scene_loader.h"

namespace Kedo {

NL_REGISTER_COMPONENT(GoToSceneButton, "Kedo");
NL_REGISTER_COMPONENT(SwitchBackToScene, "Kedo");

void GoToSceneButton::Fields(engine::FieldVisitor& v) {
  v("safeTarget", safeTarget);
  v("resetGameMode", resetGameMode);
  v("target", target);
}

void GoToSceneButton::Click(engine::PointerEventData& /*eventData*/) {
  const std::string name = safeTarget.empty() ? SceneName(target) : safeTarget;
  // Two fingers lifted together, or a second tap during the fade: the child asked once.
  if (SceneLoaderBase::IsSwitchingTo(name)) return;
  // Comes after the repeat check, so a tap that is ignored does not touch the game mode.
  if (resetGameMode) AnalyticsInterop::SetGameMode(0);
  SceneLoaderBase::SwitchToScene(name, -1.0f);
}

void SwitchBackToScene::Fields(engine::FieldVisitor& v) {
  v("sceneName", sceneName);
  v("target_scene", target_scene);
}

void SwitchBackToScene::OnEnable() {
  KeyListener::AddKey(engine::KeyCode::Escape, NL_BIND(this, &SwitchBackToScene::OnKey));
}

void SwitchBackToScene::OnDisable() {
  // Must bind the same object and method as OnEnable, or the key listener would keep calling a
  // disabled component.
  KeyListener::RemoveOnKeyPressed(NL_BIND(this, &SwitchBackToScene::OnKey));
}

void SwitchBackToScene::OnKey(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape) Action();
}

void SwitchBackToScene::Action() {
  const std::string name = sceneName.empty() ? SceneName(target_scene) : sceneName;
  if (SceneLoaderBase::IsSwitchingTo(name)) return;  // already on its way there
  SceneLoaderBase::SwitchToScene(name, -1.0f);
}

}  // namespace Kedo
