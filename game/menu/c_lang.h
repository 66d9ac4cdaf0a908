// The title view's language strip: seven labels in a column behind a window; the arrows slide it
// one label at a time, and the language changes when the slide ends.
#pragma once

#include <map>
#include <string>

#include "foundation/settings/language.h"
#include "platform/objects.h"
#include "platform/routines.h"

namespace game {

class C_Lang : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> panel;
  float step = 130;
  bool ismove = false;
  const std::map<std::string, Kedo::Language> locales = {
      {"ENG", Kedo::Language::English},     {"ISP", Kedo::Language::Spanish},
      {"ITAL", Kedo::Language::Italian},    {"POL", Kedo::Language::Polish},
      {"PORT", Kedo::Language::Portuguese}, {"RUS", Kedo::Language::Russian},
      {"FRA", Kedo::Language::French}};

  static C_Lang* instance();
  // Index of the label shown (a me_Local value, 0-6).
  static int& curentLangCount();
  static bool& start();

  void Awake() override;
  void OnDestroy() override;
  void f_ArrouUp();
  void f_ArrowDown();
  // Moves the strip so that label `countLang` is in the window.
  void f_SetLang(int countLang);

  void Fields(engine::FieldVisitor& v) override {
    v("panel", panel);
    v("step", step);
  }
  void Messages(engine::MessageTable& t) override {
    t.Add("f_ArrouUp", &C_Lang::f_ArrouUp);
    t.Add("f_ArrowDown", &C_Lang::f_ArrowDown);
  }

 private:
  engine::Coroutine Slide(int side);
};

}  // namespace game
