// The house: the title view in the sky and the night view of the house front with one window per
// room. Holds the room being played and the finished flags the windows show.
#pragma once

#include <map>
#include <vector>

#include "game/model/c_enums.h"
#include "platform/objects.h"

namespace game {

class C_MainMenu : public engine::Behaviour {
 public:
  // The dark picture of each window, index = room key - 1.
  std::vector<engine::Ref<engine::GameObject>> ml_Window;

  static C_MainMenu* instance();
  // Room key of the room being played (its ButtonType value).
  static int& m_CurentKeyScene();

  // Sets a room's finished flag in the register.
  static void f_SetDictType(int key, bool value);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override { v("ml_Window", ml_Window); }
};

}  // namespace game
