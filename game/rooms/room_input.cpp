/*
 * Passes the frame through a row of guards and only then looks for a tap. A guard that stops the
 * frame returns the default RoomInputFrame, with goesOn false and no item. The latch belongs to
 * the caller and carries a press over to the frame of its release.
 */
#include "game/rooms/room_input.h"

#include "foundation/pause/pause_manager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "scenes/loader/scene_loader.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {

RoomInputFrame RoomInput::Poll(engine::Ref<C_GameItem>& latched, const RoomInputRules& rules) {
  if (Kedo::SceneLoaderBase::IsLoadingLevel()) {
    latched = {};
    return {};
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    Kedo::SceneLoader::SwitchToScene(Kedo::Scenes::startScreen_Menu, -1);
    return {};
  }
  // Tested after the back key, so that key still works while paused. Emptying the latch means an
  // item pressed before the pause is not tapped by a release after it.
  if (Kedo::PauseManager::IsPaused()) {
    latched = {};
    return {};
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (camera &&
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                 rules.pickDistance) &&
        hit.gameObject()->CompareTag("GameItem")) {
      latched = engine::Ref<C_GameItem>(hit.gameObject()->GetComponent<C_GameItem>());
      if (rules.latchedLine) engine::Debug::Log(rules.latchedLine);
    }
  }
  RoomInputFrame frame{.goesOn = true, .tapped = std::nullopt};
  // Without a latched item the release writes no log line and reports no tap, but goesOn stays
  // true.
  if (engine::Input::GetMouseButtonUp(0) && latched) {
    if (rules.releasedLine) engine::Debug::Log(rules.releasedLine);
    frame.tapped = latched->f_GetType();
    latched = {};
  }
  return frame;
}

}  // namespace game
