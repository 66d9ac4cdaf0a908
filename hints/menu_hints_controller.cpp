/*
 * Waits out the first seconds of the house, then puts the star on the window C_MainMenu names as
 * next. Start launches the count as a routine, while Update turns a press and release on a menu
 * object into ButClick, which hides the hint and ends the count. Both paths share timer, timerWork
 * and star.
 */
#include "hints/menu_hints_controller.h"

#include "game/menu/c_button_type.h"
#include "game/menu/c_main_menu.h"
#include "hints/finger/finger_manager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"

namespace game {

NL_REGISTER_COMPONENT(MenuHintsController, "custom");

namespace {

constexpr float kPickDistance = 50;
// Seconds of the house before the star shows.
constexpr int32_t kStarAfter = 7;

}  // namespace

MenuHintsController::MenuHintsController() = default;
MenuHintsController::~MenuHintsController() = default;

void MenuHintsController::Awake() { Kedo_Tutorials::FingerManager::Init(); }

void MenuHintsController::Start() { StartRoutine("GoTimer"); }

engine::Coroutine MenuHintsController::GoTimer() {
  while (timerWork) {
    // The test reads timer before adding one: 0 to 6 each wait a second, and 7 shows the star.
    if (timer++ >= kStarAfter) {
      ShowStarOnNextWindow();
      co_return;
    }
    co_yield engine::Wait::Seconds(1);
  }
}

void MenuHintsController::ShowStarOnNextWindow() {
  const C_MainMenu* house = C_MainMenu::instance();
  engine::Transform* window = house ? house->f_GetNextWindow() : nullptr;
  // GoTimer ends after this call, so a missing house, window or star means no hint and no second
  // try.
  if (!window || !star) return;
  star->transform()->SetPosition(window->position());
  star->SetActive(true);
}

void MenuHintsController::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (camera &&
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                 kPickDistance) &&
        hit.gameObject()->CompareTag("menuItems")) {
      if (auto* button = hit.gameObject()->GetComponent<C_ButtonType>())
        mc_ButType = button->f_GetType();
    }
  }
  // The release does no new raycast, so it counts even when the pointer has left the object.
  if (engine::Input::GetMouseButtonUp(0) && mc_ButType != ButtonType::eEmpty) {
    const ButtonType kind = mc_ButType;
    mc_ButType = ButtonType::eEmpty;
    ButClick(kind);
  }
}

void MenuHintsController::ButClick(ButtonType kind) {
  const int value = static_cast<int>(kind);
  // Other kinds of button leave the star and the count as they are.
  if (value < 1 || value > kRoomCount) return;
  if (star) star->SetActive(false);
  if (finger && finger->IsPlaying()) finger->Hide();
  StopRoutine("GoTimer");
  timer = 0;
  // With this false, a GoTimer started again would end at once without a star.
  timerWork = false;
}

void MenuHintsController::Fields(engine::FieldVisitor& v) { v("star", star); }

void MenuHintsController::Messages(engine::MessageTable& t) {
  t.Add("GoTimer", &MenuHintsController::GoTimer);
}

}  // namespace game
