#include "game/menu/c_main_menu.h"

#include "game/model/c_data.h"
#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_MainMenu, "custom");

namespace {
struct HouseState {
  engine::Ref<C_MainMenu> instance;
  int curent_key_scene = 0;
};
HouseState& S() {
  static HouseState state;
  return state;
}
NL_STATIC_RESET([] { S() = HouseState(); });
}  // namespace

C_MainMenu* C_MainMenu::instance() { return S().instance.get(); }
int& C_MainMenu::m_CurentKeyScene() { return S().curent_key_scene; }

void C_MainMenu::f_SetDictType(int key, bool value) { C_Data::md_ScenesEnd()[key] = value; }

void C_MainMenu::Awake() { S().instance = engine::Ref<C_MainMenu>(this); }

void C_MainMenu::OnDestroy() {
  if (S().instance.get() == this) S().instance = {};
}

}  // namespace game
