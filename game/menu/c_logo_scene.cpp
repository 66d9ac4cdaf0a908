#include "game/menu/c_logo_scene.h"

#include "foundation/scheduling/delayed_call_handler.h"
#include "scenes/loader/scene_loader.h"

namespace game {

NL_REGISTER_COMPONENT(C_LogoScene, "custom");

void C_LogoScene::Start() {
  // Bound to the scene: a tap that already left the logo takes the timer with it.
  Kedo::DelayedCallHandler::DelayedCallScaled([this] { f_GoOn(); }, m_Delay, false);
}

void C_LogoScene::f_GoOn() {
  if (Kedo::SceneLoaderBase::IsLoadingLevel()) return;  // a tap was quicker
  Kedo::SceneLoader::SwitchToScene(m_NextScene);
}

}  // namespace game
