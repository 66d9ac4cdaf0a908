/*
 * Keeps the run's locale and room count in a static state that outlives the component, and lets
 * the first C_Start to wake own the set-up. Awake claims the instance and reads the first-start
 * preference; Start then marks the game as started and stores the language. The static accessors
 * read the same state at any time.
 */
#include "game/model/c_start.h"

#include <string>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_Start, "custom");

namespace {
struct StartState {
  engine::Ref<C_Start> instance;
  VeskLibrary::CK_Locale::me_Local locale = VeskLibrary::CK_Locale::me_Local::ENG;
  int count_mini_game = 0;
};
StartState& S() {
  static StartState state;
  return state;
}
NL_STATIC_RESET([] { S() = StartState(); });
}  // namespace

C_Start* C_Start::Instance() { return S().instance.get(); }
VeskLibrary::CK_Locale::me_Local C_Start::me_Locale() { return S().locale; }
int& C_Start::countMiniGame() { return S().count_mini_game; }

void C_Start::Awake() {
  if (S().instance) return;  // the logo scene came round again
  S().instance = engine::Ref<C_Start>(this);
  is_instance_ = true;
  // Read here because Start writes 1 to the same key; read after that, it would always be false.
  firstStartGame = engine::Prefs::GetInt(first_start_pref, 0) == 0;
  engine::Debug::Log(firstStartGame ? "True" : "False");
}

void C_Start::Start() {
  if (!is_instance_) return;
  engine::Prefs::SetInt(first_start_pref, 1);
  S().locale = VeskLibrary::CK_Locale::f_GetLang();
}

void C_Start::countMinigamePlass() {
  ++S().count_mini_game;
  engine::Debug::Log(std::to_string(S().count_mini_game));
}

}  // namespace game
