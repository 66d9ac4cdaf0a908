/*
 * Turns a press and release on a lamp's collider into a single completion phrase. Update latches
 * the item that the press hits and judges its kind at the release, with latched_ carrying it over
 * the frames between. Once finished_ is set, neither the lamp nor the back key has any further
 * effect.
 */
#include "game/rooms/c_placeholder_room.h"

#include "game/model/c_audio.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "scenes/loader/scene_loader.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {

NL_REGISTER_COMPONENT(C_PlaceholderRoom, "custom");

void C_PlaceholderRoom::Update() {
  // A scene change under way owns the next scene: neither key nor lamp may ask for another.
  if (Kedo::SceneLoaderBase::IsLoadingLevel()) {
    latched_ = {};
    return;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !finished_) {
    Kedo::SceneLoader::SwitchToScene(Kedo::Scenes::startScreen_Menu, -1);
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (camera &&
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                 50) &&
        hit.gameObject()->CompareTag("GameItem"))
      latched_ = engine::Ref<C_GameItem>(hit.gameObject()->GetComponent<C_GameItem>());
  }
  // Tested after the press rather than instead of it, so a tap that begins and ends within one
  // frame still counts.
  if (engine::Input::GetMouseButtonUp(0) && latched_) {
    const GameItem item = latched_->f_GetType();
    latched_ = {};
    if (item == GameItem::lamp && !finished_) {
      finished_ = true;  // one completion per visit
      C_Audio::PlayCompletePhrase();
    }
  }
}

}  // namespace game
