/*
 * Keeps the register in one function-local static, made on first use, so the static accessors work
 * before any C_Data has woken and share the same map.
 */
#include "game/model/c_data.h"

#include "game/menu/c_main_menu.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_Data, "custom");

namespace {
struct Register {
  std::map<int, bool> scenes_end;
  bool start = false;
  engine::Ref<C_Data> initiate;
};
Register& S() {
  static Register reg;
  return reg;
}
NL_STATIC_RESET([] { S() = Register(); });
}  // namespace

std::map<int, bool>& C_Data::md_ScenesEnd() { return S().scenes_end; }
bool C_Data::m_Start() { return S().start; }
C_Data* C_Data::m_Initiate() { return S().initiate.get(); }

void C_Data::Awake() {
  // The first object to wake stays the registered one; later ones leave the state alone.
  if (S().start) return;
  S().initiate = engine::Ref<C_Data>(this);
  S().start = true;
}

void C_Data::f_SetDictEndScenes() {
  C_MainMenu* house = C_MainMenu::instance();
  if (!house) {
    engine::Debug::LogError("C_Data: the register needs the house");
    return;
  }
  const int windows = static_cast<int>(house->ml_Window.size());
  // Ten windows give keys 1 to 10. Assigning through operator[] also resets a key that was already
  // true.
  for (int key = 1; key <= windows; ++key) S().scenes_end[key] = false;
}

void C_Data::f_ClearRoomKeys() {
  for (const char* key : room_keys) engine::Prefs::SetInt(key, 0);
}

}  // namespace game
