// The language panel: the button's icon and caption, its toggles, and the sliding list.
#include <gtest/gtest.h>

#include "localization/languages.h"
#include "localization/localization_manager.h"
#include "localization/ui/lang_button.h"
#include "localization/ui/lang_toggle.h"
#include "localization/ui/language_text_key.h"
#include "localization/ui/sliding_panel.h"
#include "platform/ui.h"
#include "tests/engine/ui/ui_test_scene.h"
#include "tests/localization/localization_test_support.h"

namespace Kedo {
namespace {

using engine::LogType;
using testing::LocalizationAssets;

// Builds small language panels in code, with generated icons, settings and a toggle prefab, and
// checks how they follow the current language. PanelAssets must write its files before the World
// is made from them, and a Panel needs that World because it creates objects in it. The objects
// are put together inactive and then switched on, so the components wake with their fields already
// set. From there a language change travels through Languages to the button, caption and toggles.
// The last two tests build their own objects, for the sliding list and for captions looked up by
// key.
constexpr const char* kIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";

// The languages argument is a JSON array passed on as text. Flag.svg is a real icon whose name is
// no language, which gives the button something to reject. The prefab's targetGraphic points at
// the Image on the same object.
void PanelAssets(LocalizationAssets& assets, std::string_view languages) {
  assets.Settings(languages, "", "none")
      .Write("Resources/Icons/Russian.svg", kIcon)
      .Write("Resources/Icons/English.svg", kIcon)
      .Write("Resources/Icons/Flag.svg", kIcon)
      .Write("Resources/UI/LangToggle.prefab.json", R"({"name": "LangToggle",
        "rect": {"sizeDelta": [80, 80]},
        "components": [{"type": "Image"},
                       {"type": "Toggle", "fields": {"targetGraphic": "@LangToggle#Image"}}]})");
}

// A settings entry holding the language button, with a list for its toggles.
struct Panel {
  engine::GameObject* settings;
  LangButton* button;
  engine::Transform* list;
  engine::Text* caption;

  Panel() {
    engine::Canvas* canvas = engine::uitest::MakeCanvas();
    settings = engine::uitest::MakeRect("Settings", canvas->transform(), {0, 0}, {1, 1}, {}, {})
                   ->gameObject();
    settings->SetActive(false);  // wired up before it wakes, as a scene file would be
    engine::Image* image =
        engine::uitest::MakeImage("Language", settings->transform(), {0, 0}, {80, 80});
    caption =
        engine::uitest::MakeRect("Caption", settings->transform(), {0, 0}, {1, 0}, {}, {0, 40})
            ->gameObject()
            ->AddComponent<engine::Text>();
    // The group sits on the list itself, which is where the tests expect each spawned toggle to
    // find it.
    list = engine::uitest::MakeRect("List", settings->transform(), {0, 0}, {1, 1}, {}, {});
    list->gameObject()->AddComponent<engine::ToggleGroup>();
    button = image->gameObject()->AddComponent<LangButton>();
    // Three names go in, but only the first two name a language. Russian stands before English
    // here, the reverse of the offer in the tests.
    for (const char* icon : {"Icons/Russian", "Icons/English", "Icons/Flag"})
      button->lang_array.emplace_back(icon);
    button->parentSettings = settings;
    button->toggles_parrent = list;
    button->toggle_prefab = engine::AssetRef<engine::GameObject>("UI/LangToggle");
    button->language_text = caption;
  }
};

TEST(LanguagePanelTest, ButtonShowsTheCurrentLanguageAndReportsBadIconNames) {
  LocalizationAssets assets;
  PanelAssets(assets, R"(["English", "Russian"])");
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());
  // Chosen before the panel exists, so the button has to read the current language as it wakes; no
  // change event will come to tell it.
  Languages::SetLanguage(Language::Russian);
  Panel panel;
  panel.settings->SetActive(true);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Icon Key should be language name, but is: Flag"));
  // The bad name costs only its own entry: of three icons, Russian and English remain.
  EXPECT_EQ(panel.button->lang_icons.size(), 2u);
  EXPECT_EQ(panel.button->GetButtonImage()->sprite(),
            panel.button->GetLangSprite(Language::Russian));
  EXPECT_EQ(panel.caption->text(), "Язык: Русский");

  // The panel is awake by now and no frame is run before the checks, so the change has to reach
  // the icon and caption at once.
  Languages::SetLanguage(Language::English);
  EXPECT_EQ(panel.button->GetButtonImage()->sprite(),
            panel.button->GetLangSprite(Language::English));
  EXPECT_EQ(panel.caption->text(), "Language: English");
  EXPECT_FALSE(world.log.Contains("Language icon not found"));

  struct Case {
    Language lang;
    const char* caption;
  };
  // GetLangText is static and needs neither an icon nor an offer for the language. Hindi's caption
  // has no colon, and Swedish, without wording of its own, falls back to the English "Language: "
  // and the language's name.
  for (const Case& c :
       {Case{Language::Ukrainian, "Мова: Українська"}, Case{Language::French, "Langue: Française"},
        Case{Language::Hindi, "भाषा हिंदी"}, Case{Language::Swedish, "Language: Swedish"}}) {
    EXPECT_EQ(LangButton::GetLangText(c.lang), c.caption);
  }
}

TEST(LanguagePanelTest, OneOfferedLanguageHidesTheEntry) {
  LocalizationAssets assets;
  PanelAssets(assets, R"(["English"])");
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());
  Panel panel;
  panel.settings->SetActive(true);
  // With a single language there is nothing to choose. The button switches off the whole entry
  // that parentSettings points to, not just itself.
  EXPECT_FALSE(panel.settings->activeSelf());
}

TEST(LanguagePanelTest, SpawnedTogglesChooseTheirLanguage) {
  LocalizationAssets assets;
  PanelAssets(assets, R"(["English", "Russian"])");
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());
  Languages::SetLanguage(Language::English);
  Panel panel;
  panel.settings->SetActive(true);
  panel.button->SpawnToggles();
  ASSERT_EQ(panel.list->childCount(), 2);
  // Russian is child 0, as in lang_array, although the settings offer English first. The rejected
  // Flag gets no toggle.
  auto* russian = panel.list->GetChild(0)->gameObject();
  auto* english = panel.list->GetChild(1)->gameObject();
  EXPECT_EQ(russian->name(), "Russian");
  EXPECT_EQ(russian->GetComponent<LangToggle>()->lang, Language::Russian);
  EXPECT_EQ(russian->GetComponent<engine::Image>()->sprite(),
            panel.button->GetLangSprite(Language::Russian));
  auto* group = panel.list->gameObject()->GetComponent<engine::ToggleGroup>();
  EXPECT_EQ(russian->GetComponent<engine::Toggle>()->group(), group);
  EXPECT_TRUE(english->GetComponent<engine::Toggle>()->isOn()) << "the current language";

  // One switch has three effects, all without a frame being run: the language changes, the group
  // turns the English toggle off, and the caption follows.
  russian->GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
  EXPECT_FALSE(english->GetComponent<engine::Toggle>()->isOn());
  EXPECT_EQ(panel.caption->text(), "Язык: Русский");
  // A second spawn replaces the toggles rather than adding to them.
  panel.button->SpawnToggles();
  // The count is read in the same frame as the spawn, so the old toggles must leave the list at
  // once. If they stayed until the end of the frame, this would be 4.
  EXPECT_EQ(panel.list->childCount(), 2);
}

TEST(LanguagePanelTest, ToggleOfAnUnofferedLanguageIsHidden) {
  LocalizationAssets assets;
  PanelAssets(assets, R"(["English", "Russian"])");
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());
  engine::GameObject* go = engine::GameObject::CreateWithRect("German");
  // Kept inactive until lang is set, because LangToggle decides as it wakes whether its language
  // is offered.
  go->SetActive(false);
  go->AddComponent<engine::Toggle>();
  go->AddComponent<LangToggle>()->lang = Language::German;
  go->SetActive(true);
  EXPECT_FALSE(go->activeSelf());
}

// Eight offered languages in a vertical list, the current one last.
TEST(LanguagePanelTest, OpeningScrollsToTheCurrentLanguageAndASecondPressSlidesBack) {
  LocalizationAssets assets;
  assets.Settings(
      R"(["English", "Spanish", "Italian", "Polish", "Portuguese", "Russian", "French", "German"])",
      "", "none");
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());
  Languages::SetLanguage(Language::German);
  engine::Canvas* canvas = engine::uitest::MakeCanvas();
  engine::RectTransform* slider = engine::uitest::MakeRect(
      "Slider", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 300});
  slider->gameObject()->SetActive(false);
  engine::RectTransform* view = engine::uitest::MakeRect("View", slider, {0, 0}, {1, 1}, {}, {});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetViewport(view);
  // The view is 300 high and the content 800, eight items of 100, so 500 of it lies outside and
  // there is something to scroll. With anchors and pivot at the top, the content hangs down from
  // the view's upper edge.
  engine::RectTransform* content =
      engine::uitest::MakeRect("Content", view, {0, 1}, {1, 1}, {}, {0, 800});
  content->SetPivot({0.5f, 1.0f});
  scroll->SetContent(content);
  const Language order[] = {Language::English, Language::Spanish,    Language::Italian,
                            Language::Polish,  Language::Portuguese, Language::Russian,
                            Language::French,  Language::German};
  for (Language lang : order) {
    // Every item is given the same rect, so the scroll target has to come from the order of the
    // toggles and not from where they lie.
    auto* item = engine::uitest::MakeRect("Item", content, {0, 1}, {1, 1}, {}, {0, 100});
    item->gameObject()->AddComponent<engine::Toggle>();
    item->gameObject()->AddComponent<LangToggle>()->lang = lang;
  }
  auto* panel = slider->gameObject()->AddComponent<SlidingPanel>();
  panel->slide_direction = {1.0f, 0.0f};
  slider->gameObject()->SetActive(true);
  world.RunFrames(1);  // Start
  ASSERT_EQ(panel->children.size(), 8u);
  EXPECT_FALSE(panel->sliderShown);
  // Starts at the top, where the position is 1. The 0 expected later can then only come from
  // opening the list.
  scroll->SetVerticalNormalizedPosition(1.0f);

  panel->ShowMenu();
  EXPECT_TRUE(panel->sliderShown);
  // Both flags change inside ShowMenu, before any movement: sliderShown tells where the panel is
  // heading, isMoving that it isn't there yet.
  EXPECT_TRUE(panel->isMoving);
  world.RunFrames(1);
  // German is the last of eight, so its place is the bottom end, 0. The scroll is there after one
  // frame, while the panel itself is still sliding.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f) << "scrolled to the end";
  // Stops partway through the slide on purpose. The second press is only of interest while the
  // panel is strictly between 0 and 200.
  world.RunFor(0.2);
  const float halfway = slider->localPosition().x;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 200.0f);

  panel->ShowMenu();  // pressed again while it moves
  EXPECT_FALSE(panel->sliderShown);
  // A single frame is enough to tell the two behaviours apart: a slide that restarted from the
  // open position would put x above halfway, not below it.
  world.RunFrames(1);
  EXPECT_LT(slider->localPosition().x, halfway) << "slides back from where it was";
  world.RunFor(0.6);
  EXPECT_NEAR(slider->localPosition().x, 0.0f, 1e-3f);
  EXPECT_FALSE(panel->isMoving);
}

// A caption with a key: it follows the language once the new table is in, and a key the
// table lacks keeps the authored caption.
TEST(LanguageTextKeyTest, FollowsTheLanguageAndKeepsTheCaptionForAMissingKey) {
  LocalizationAssets assets;
  // Neither table has no_such_key, so the second caption meets a missing key in both languages.
  assets.Settings(R"(["English", "Russian"])")
      .Table("english", {{"logo_hint", "Tap to go on"}})
      .Table("russian", {{"logo_hint", "Нажми, чтобы продолжить"}});
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());
  Languages::SetLanguage(Language::English);
  engine::Canvas* canvas = engine::uitest::MakeCanvas();
  // The key and the authored caption are set before the object wakes, since waking is when
  // LanguageTextKey looks its key up. That is why "Tap" has already become the table's text before
  // a frame is run.
  auto make = [&](const char* key, const char* shown) {
    engine::GameObject* go =
        engine::uitest::MakeRect(key, canvas->transform(), {0, 0}, {1, 1}, {}, {})->gameObject();
    go->SetActive(false);
    go->AddComponent<engine::Text>()->SetText(shown);
    go->AddComponent<LanguageTextKey>()->text_key = key;
    go->SetActive(true);
    return go->GetComponent<engine::Text>();
  };
  engine::Text* hint = make("logo_hint", "Tap");
  engine::Text* other = make("no_such_key", "Nightlight");
  EXPECT_EQ(hint->text(), "Tap to go on");
  EXPECT_EQ(other->text(), "Nightlight");
  Languages::SetLanguage(Language::Russian);
  // The captions change when the Russian table has been loaded, not at the SetLanguage call, so
  // the test gives it two frames.
  world.RunFrames(2);
  EXPECT_EQ(hint->text(), "Нажми, чтобы продолжить");
  EXPECT_EQ(other->text(), "Nightlight");
  EXPECT_FALSE(world.log.Contains(LogType::Error, "does not exist"));
}

}  // namespace
}  // namespace Kedo
