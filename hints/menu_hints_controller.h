// The house's hint: about 7 s after the house scene starts (in the title view too) the star
// marks the window of the unfinished room with the lowest key. A window tap puts it away.
#pragma once

#include <cstdint>
#include <memory>

#include "game/model/c_enums.h"
#include "hints/finger/finger_tutorial.h"
#include "platform/objects.h"
#include "platform/routines.h"

namespace game {

class MenuHintsController : public engine::Behaviour {
 public:
  std::unique_ptr<Kedo_Tutorials::FingerTutorial> finger;
  // The kind of the house object latched by the current press.
  ButtonType mc_ButType = ButtonType::eEmpty;
  bool timerWork = true;
  int32_t timer = 0;
  // The marker; set in the scene, off until the timer shows it.
  engine::Ref<engine::GameObject> star;

  MenuHintsController();
  ~MenuHintsController() override;

  void Awake() override;
  void Start() override;
  // A press latches the "menuItems" object under the pointer; the release of a room window puts
  // the hint away.
  void Update() override;

  engine::Coroutine GoTimer();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void ButClick(ButtonType kind);
  void ShowStarOnNextWindow();
};

}  // namespace game
