/*
 * Slides a column of language labels and switches the language to the label it stops at. An arrow
 * starts the Slide coroutine and moves the shared index, which Slide reads once the strip has
 * arrived. That index is static, so a strip created later opens at the same label.
 */
#include "game/menu/c_lang.h"

#include <string>

#include "game/model/c_start.h"
#include "game/vesk/ck_locale.h"
#include "localization/languages.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace game {

NL_REGISTER_COMPONENT(C_Lang, "custom");

namespace {
struct StripState {
  engine::Ref<C_Lang> instance;
  int curent_lang_count = 0;
  bool start = false;
};
StripState& S() {
  static StripState state;
  return state;
}
NL_STATIC_RESET([] { S() = StripState(); });

constexpr float kSlideSpeed = 400;  // UI units per second
}  // namespace

C_Lang* C_Lang::instance() { return S().instance.get(); }
int& C_Lang::curentLangCount() { return S().curent_lang_count; }
bool& C_Lang::start() { return S().start; }

void C_Lang::Awake() {
  S().instance = engine::Ref<C_Lang>(this);
  // The locale sets the index once; a later Awake keeps the player's choice.
  if (!S().start) {
    S().curent_lang_count = static_cast<int>(C_Start::me_Locale());
    S().start = true;
  }
  f_SetLang(S().curent_lang_count);
}

void C_Lang::OnDestroy() {
  if (S().instance.get() == this) S().instance = {};
}

void C_Lang::f_SetLang(int countLang) {
  if (!panel) return;
  engine::Vector2 p = panel->anchoredPosition();
  // The shift is relative, so the strip has to stand at label 0 beforehand. With step 130, label 3
  // moves it down by 390.
  p.y -= step * static_cast<float>(countLang);
  panel->SetAnchoredPosition(p);
}

void C_Lang::f_ArrouUp() {
  engine::Debug::Log("press");
  if (S().curent_lang_count > 0 && !ismove) {
    StartRoutine(Slide(-1));
    --S().curent_lang_count;
  }
  engine::Debug::Log(std::to_string(S().curent_lang_count));
}

void C_Lang::f_ArrowDown() {
  // Index 5 still passes and becomes 6, the last of the seven labels.
  if (S().curent_lang_count <= 5 && !ismove) {
    StartRoutine(Slide(+1));
    ++S().curent_lang_count;
  }
  engine::Debug::Log(std::to_string(S().curent_lang_count));
}

engine::Coroutine C_Lang::Slide(int side) {
  ismove = true;
  engine::Vector2 target = panel ? panel->anchoredPosition() : engine::Vector2();
  target.y -= step * static_cast<float>(side);
  engine::Debug::Log("(" + std::to_string(target.x) + ", " + std::to_string(target.y) + ")");
  while (panel && panel->anchoredPosition() != target) {
    co_yield nullptr;
    // MoveTowards stops exactly on the target without overshooting, so the loop's exact comparison
    // can end it.
    panel->SetAnchoredPosition(engine::Vector2::MoveTowards(
        panel->anchoredPosition(), target, kSlideSpeed * engine::Time::deltaTime()));
  }
  const std::string label =
      engine::EnumName(static_cast<VeskLibrary::CK_Locale::me_Local>(S().curent_lang_count));
  engine::Debug::Log("+++++++++++++++++++++++" + label);
  // The enum name is the map key; a label missing from the map leaves the language unchanged.
  if (auto it = locales.find(label); it != locales.end()) {
    Kedo::Languages::SetLanguage(it->second);
    engine::Debug::Log("____________" + engine::EnumName(it->second));
  }
  ismove = false;
}

}  // namespace game
