/*
 * Turns the pointer, the back key and a pick ray into at most one tapped item per frame. The
 * caller owns the latch and must pass the same one every frame, because a press and its release
 * usually fall in different frames.
 */
#include "game/rooms/giraf_room_input.h"

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "scenes/loader/scene_loader.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {

std::optional<GameItem> GirafRoomInput::Poll(engine::Ref<C_GameItem>& latched) {
  if (Kedo::SceneLoaderBase::IsLoadingLevel()) {
    // Dropping the latch keeps a press made before the scene change from ending as a tap later.
    latched = {};
    return std::nullopt;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    Kedo::SceneLoader::SwitchToScene(Kedo::Scenes::startScreen_Menu, -1);
    return std::nullopt;
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (camera &&
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                 kPickDistance) &&
        hit.gameObject()->CompareTag("GameItem"))
      latched = engine::Ref<C_GameItem>(hit.gameObject()->GetComponent<C_GameItem>());
  }
  if (engine::Input::GetMouseButtonUp(0) && latched) {
    const GameItem item = latched->f_GetType();
    // The kind was copied out first, so the latch can be emptied and one press yields no more than
    // one tap.
    latched = {};
    return item;
  }
  return std::nullopt;
}

}  // namespace game
