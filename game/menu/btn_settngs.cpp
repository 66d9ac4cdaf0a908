/*
 * Switches the title view between play button and settings panel on each press of its collider. No
 * separate flag holds the state: an active play button means the panel is closed.
 */
#include "game/menu/btn_settngs.h"

#include "platform/camera.h"
#include "platform/input.h"

namespace game {

NL_REGISTER_COMPONENT(btnSettngs, "custom");

void btnSettngs::Start() {
  // Fetched before the call below, which also sets the collider's size.
  collidet = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
  settingsPanelSee(false);
}

void btnSettngs::Update() {
  if (!engine::Input::GetMouseButtonDown(0) || !collidet || !collidet->enabled()) return;
  engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit hit;
  if (camera &&
      engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit) &&
      hit.collider == collidet.get())
    OnMouseDown();
}

void btnSettngs::OnMouseDown() {
  transform()->SetLocalScale(engine::Vector3(0.9f, 0.9f, 0));
  // Invoked by name, so the entry in Messages has to keep the same spelling.
  Invoke("backSkaleBtn", 0.2f);
  // Without a play button this is always false, and the panel stays closed.
  settingsPanelSee(bthPlay && bthPlay->activeSelf());
}

void btnSettngs::backSkaleBtn() { transform()->SetLocalScale(engine::Vector3(1, 1, 0)); }

void btnSettngs::settingsPanelSee(bool see) {
  if (bthPlay) bthPlay->SetActive(!see);
  if (btnMoreGames) btnMoreGames->SetActive(see);
  if (boksPromo)
    boksPromo->SetLocalScale(see ? engine::Vector3(0, 0, 0) : engine::Vector3(0.5f, 0.5f, 0));
  if (collidet)
    collidet->SetSize(see ? engine::Vector3(40, 25, 0.2f) : engine::Vector3(2, 2, 0.2f));
}

}  // namespace game
