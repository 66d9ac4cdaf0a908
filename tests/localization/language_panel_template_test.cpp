// The game's language panel template: every offered language has its toggle and icon, the
// button opens the list, and a tap on a toggle switches the language.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/testing/world.h"
#include "localization/languages.h"
#include "localization/ui/lang_button.h"
#include "localization/ui/lang_toggle.h"
#include "localization/ui/sliding_panel.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "tests/engine/ui/ui_test_scene.h"
#include "tests/localization/localization_assets.h"

namespace Kedo {
namespace {

// Puts the packaged panel prefab on a test canvas and drives it by screen taps: first the button,
// then, once the list is out, the Russian toggle. The checks follow the effect back from the
// chosen toggle to the current language, the button's caption and its icon. CentreOf supplies the
// tap points, so it counts on an object's position being in the same coordinates that TapScreen
// takes.
engine::Vector2 CentreOf(engine::GameObject* go) {
  const engine::Vector3 p = go->transform()->position();
  return {p.x, p.y};
}

TEST(LanguagePanelTemplateTest, OpensChoosesAndShowsEveryLanguage) {
  testing::StartLanguage inEnglish;
  engine::testing::World world;  // the game's assets
  Languages::SetLanguage(Language::English);
  engine::Canvas* canvas = engine::uitest::MakeCanvas();
  auto* panel = engine::Instantiate(engine::Resources::Load<engine::GameObject>("UI/LanguagePanel"),
                                    canvas->transform());
  ASSERT_NE(panel, nullptr);
  world.RunFrames(2);
  auto* button = panel->GetComponentInChildren<LangButton>();
  auto* slider = panel->GetComponentInChildren<SlidingPanel>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(slider, nullptr);
  // Compared with the offer rather than a fixed number, so offering one more language without
  // giving the prefab a toggle for it fails here.
  EXPECT_EQ(slider->children.size(), Languages::available_languages().size());
  for (Language lang : Languages::available_languages())
    EXPECT_NE(button->GetLangSprite(lang), nullptr) << engine::EnumName(lang);
  EXPECT_EQ(button->GetButtonImage()->sprite(), button->GetLangSprite(Language::English));

  world.TapScreen(CentreOf(button->gameObject()));
  // The slide has to be over before a toggle's position is used for a tap. The sliderShown flag
  // alone can't tell, as it flips when the slide begins.
  world.RunFor(0.6);
  EXPECT_TRUE(slider->sliderShown);
  if (const char* dir = std::getenv("NIGHTLIGHT_TEST_SCREENSHOTS"))
    world.Screenshot(std::string(dir) + "/language-panel-open.png");

  engine::GameObject* russian = nullptr;
  // Entries of the list may be null, so each is tested before its language is read.
  for (const auto& toggle : slider->children) {
    if (toggle && toggle->lang == Language::Russian) russian = toggle->gameObject();
  }
  ASSERT_NE(russian, nullptr);
  world.TapScreen(CentreOf(russian));
  world.RunFrames(2);
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
  EXPECT_EQ(button->language_text->text(), "Язык: Русский");
  EXPECT_EQ(button->GetButtonImage()->sprite(), button->GetLangSprite(Language::Russian));
  if (const char* dir = std::getenv("NIGHTLIGHT_TEST_SCREENSHOTS"))
    world.Screenshot(std::string(dir) + "/language-panel-russian.png");
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
  EXPECT_FALSE(world.log.Contains(engine::LogType::Warning, "")) << world.log.Dump();
}

}  // namespace
}  // namespace Kedo
