// The localization manager: clips per language, early calls, language changes, texts and the
// fall-back to the main language's texts.
#include "localization/localization_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/diagnostics/kedo_debug.h"
#include "localization/init_localization.h"
#include "localization/languages.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/localization/localization_test_support.h"

namespace Kedo {
namespace {

using engine::LogType;
using testing::LocalizationAssets;

// English and Russian offered, a voice clip "Good night" in each, a language-independent
// "Click" and one "Good night" that the voices override.
void TwoLanguages(LocalizationAssets& assets, std::string_view extra = "") {
  // Each writer returns the assets object, so the calls chain. The lengths tell the clips apart:
  // "Good night" lasts 0.1 s in English, 0.2 s in Russian and 0.3 s as the shared clip, so a test
  // can tell from length() which file a lookup chose. "Sleep Well" exists in Russian only and the
  // "title" text in English only, which the tests below rely on.
  assets.Settings(R"(["English", "Russian"])", extra)
      .Clip("Sounds/MultiLanguage/English", "Good night")
      .Clip("Sounds/MultiLanguage/Russian", "Good night", 0.2)
      .Clip("Sounds/MultiLanguage/Russian", "Sleep Well")
      .Clip("Sounds/NonLanguage", "Click")
      .Clip("Sounds/NonLanguage", "good night", 0.3)
      .Table("english", {{"quit_dialogue", "Quit?"}, {"title", "Nightlight"}})
      .Table("russian", {{"quit_dialogue", "Выйти?"}});
}

// Records the announced languages in order. The handlers capture `this`, so the object has to stay
// in place while events can fire. Create it after the World, or the announcements made during
// start-up are recorded too and the exact comparisons fail.
struct LanguageEvents {
  std::vector<Language> loaded;
  std::vector<Language> texts;
  LanguageEvents() {
    LocalizationManager::OnLanguageLoaded() += [this](Language l) { loaded.push_back(l); };
    LocalizationManager::OnTextLoaded() += [this](Language l) { texts.push_back(l); };
  }
};

TEST(LocalizationManagerTest, ClipsAreFoundByNameInAnyCaseVoicesFirst) {
  LocalizationAssets assets;
  TwoLanguages(assets, R"("audio_standard_lang": "English")");
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());  // starts localization
  // Start-up loaded English, so this switch makes 0.2 s the right length for "good night". An
  // answer of 0.1 s would mean the English voices stayed, and 0.3 s that the shared clip won.
  LocalizationManager::SetLanguage(Language::Russian);
  struct Case {
    const char* name;
    const char* clip;  // expected clip name, or null
    float length;
  };
  const Case cases[] = {
      {"GOOD NIGHT", "Good night", 0.2f},  // the voice line wins over the shared clip
      {"sleep well", "Sleep Well", 0.1f},
      {"cLiCk", "Click", 0.1f},
      {"Nothing", nullptr, 0},
  };
  for (const Case& c : cases) {
    engine::AudioClip* clip = LocalizationManager::GetSound(c.name);
    if (!c.clip) {
      EXPECT_EQ(clip, nullptr);
      continue;
    }
    // Asserted rather than expected, because the next two checks dereference the clip.
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->name(), c.clip);
    EXPECT_NEAR(clip->length(), c.length, 1e-3);
  }
  // The error belongs to a project with shared clips. The next test has none and expects the same
  // miss to leave no log line.
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Sound [Nothing] not found!"));
}

TEST(LocalizationManagerTest, WithoutSharedClipsAMissingNameIsSilentlyNone) {
  LocalizationAssets assets;
  // Nothing is written under Sounds/NonLanguage here, and that absence is what makes the later
  // miss silent.
  assets.Settings(R"(["English"])").Clip("Sounds/MultiLanguage/English", "Hello");
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());  // starts localization
  EXPECT_NE(LocalizationManager::GetSound("hello"), nullptr);
  EXPECT_EQ(LocalizationManager::GetSound("Nothing"), nullptr);
  EXPECT_FALSE(world.log.Contains("not found!"));
}

TEST(LocalizationManagerTest, EarlyCallsAreRefusedWithTheirMessage) {
  LocalizationAssets assets;
  TwoLanguages(assets);
  // `false` switches the start-up hooks off, so the manager has loaded no language when the calls
  // below reach it.
  engine::testing::World world(assets.World("TestScene", false));
  EXPECT_EQ(LocalizationManager::GetSound("Click"), nullptr);
  EXPECT_EQ(LocalizationManager::GetString("title", "Nightlight"), "Nightlight");
  // Loaded straight from the resources, since the manager refuses to hand out clips this early.
  // AddSound needs a real clip for its message to contain the name "Click".
  engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>("Sounds/NonLanguage/Click");
  LocalizationManager::AddSound(clip, false);
  // Null has a message of its own, checked apart from the "early" ones, which need a clip name.
  LocalizationManager::AddSound(nullptr, true);
  const std::string early = std::string(" early. ") + LocalizationManager::earlyTryMessage;
  EXPECT_TRUE(world.log.Contains(LogType::Error, "You try to get the AudioClip [Click]" + early));
  EXPECT_TRUE(world.log.Contains(LogType::Error, "You try to get the string [title]" + early));
  EXPECT_TRUE(world.log.Contains(LogType::Error, "You try to add the AudioClip [Click]" + early));
  EXPECT_TRUE(world.log.Contains(LogType::Error, "You try to add the NULL AudioClip"));
  // No start language is set in this test, so the answer depends on the host. It is compared with
  // what detection returns and not with a fixed language.
  EXPECT_EQ(LocalizationManager::GetLanguage(), Languages::DetectLanguage(false));
}

TEST(LocalizationManagerTest, SecondSetLanguageOfTheLoadedLanguageDoesNothing) {
  LocalizationAssets assets;
  TwoLanguages(assets);
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());  // starts localization
  // The test counts the initialization line for Russian, so the localization debug output is
  // switched on before the first switch.
  KedoDebugExtensions::SetEnabled(KedoDebug::Localization, true);
  LanguageEvents events;
  LocalizationManager::SetLanguage(Language::Russian);
  LocalizationManager::SetLanguage(Language::Russian);
  // The frames give a second announcement time to arrive, so a repeated load that finishes late
  // would still show up in the lists and the count below.
  world.RunFrames(2);
  EXPECT_EQ(events.loaded, std::vector<Language>{Language::Russian});
  EXPECT_EQ(world.log.Count("Initialization resources for Russian"), 1);
  EXPECT_EQ(LocalizationManager::GetLanguage(), Language::Russian);
  EXPECT_EQ(LocalizationManager::GetString("quit_dialogue"), "Выйти?");
  // The choice is stored as the enum's integer value, so renumbering Language would change what a
  // stored preference means.
  EXPECT_EQ(engine::Prefs::GetInt("CurrentLanguage"), static_cast<int>(Language::Russian));
}

TEST(LocalizationManagerTest, AnUnofferedLanguageIsRefusedAndTheCurrentOneAnnouncedAgain) {
  LocalizationAssets assets;
  TwoLanguages(assets);
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());  // starts localization
  LocalizationManager::SetLanguage(Language::English);
  // Kept to compare by address at the end: the same pointer shows that the refused switch did not
  // replace the loaded clip.
  engine::AudioClip* before = LocalizationManager::GetSound("good night");
  LanguageEvents events;
  LocalizationManager::SetLanguage(Language::German);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Language are not available for project German"));
  // The refused call still raises the loaded event, but with the language that stays in use, so a
  // listener must read the argument and not assume the language it asked for.
  EXPECT_EQ(events.loaded, std::vector<Language>{Language::English});
  EXPECT_EQ(LocalizationManager::GetLanguage(), Language::English);
  EXPECT_EQ(LocalizationManager::GetSound("good night"), before);
}

TEST(LocalizationManagerTest, MissingTextsFallBackToTheMainLanguage) {
  LocalizationAssets assets;
  TwoLanguages(assets);
  // Writes the settings file a second time, replacing the one from TwoLanguages. French is now
  // offered and has a voice clip, but no text table, so voices and texts end up in different
  // languages.
  assets.Settings(R"(["English", "Russian", "French"])")
      .Clip("Sounds/MultiLanguage/French", "Good night");
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());  // starts localization
  // Russian comes first so that the fall-back is visible: keeping the previous table would give
  // "Выйти?", while loading the main language's gives "Quit?".
  LocalizationManager::SetLanguage(Language::Russian);
  LanguageEvents events;
  LocalizationManager::SetLanguage(Language::French);
  world.RunFrames(3);
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "Text file for French not found !"));
  EXPECT_EQ(LocalizationManager::GetLanguage(), Language::French);  // the voices are French
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
  EXPECT_EQ(LocalizationManager::GetString("quit_dialogue"), "Quit?");
  // The text event names the language of the table that was really loaded, not the French that was
  // asked for.
  EXPECT_EQ(events.texts, std::vector<Language>{Language::English});

  // Keys the table lacks.
  EXPECT_EQ(LocalizationManager::GetString("nothing"), "####");
  // A lookup without a default gives the placeholder and logs nothing. This check has to stand
  // before the lookups with a default, as they bring the error line expected at the end.
  EXPECT_FALSE(world.log.Contains("Text with key 'nothing'"));
  EXPECT_EQ(LocalizationManager::GetString("nothing", "Default"), "Default");
  // An empty default counts as no usable default for the result, so the placeholder comes back
  // instead of an empty string.
  EXPECT_EQ(LocalizationManager::GetString("nothing", ""), "####");
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Text with key 'nothing'  does not exist ."));
}

TEST(LocalizationManagerTest, ASwitchUnloadsTheLastLanguagesClips) {
  LocalizationAssets assets;
  TwoLanguages(assets);
  testing::StartLanguage inEnglish;
  engine::testing::World world(assets.World());  // starts localization
  LocalizationManager::SetLanguage(Language::Russian);
  // The Ref turns false once its clip is unloaded, so the check after the switch needs no access
  // to the clip itself, as a raw pointer would.
  engine::Ref<engine::AudioClip> russian(LocalizationManager::GetSound("Sleep Well"));
  ASSERT_TRUE(russian);
  LocalizationManager::SetLanguage(Language::English);
  EXPECT_FALSE(russian) << "the Russian clips were decoded for nothing";
  // The name exists in Russian only, so null shows that the lookup table dropped the clip as well.
  EXPECT_EQ(LocalizationManager::GetSound("Sleep Well"), nullptr);
  LocalizationManager::SetLanguage(Language::Russian);
  ASSERT_NE(LocalizationManager::GetSound("Sleep Well"), nullptr);  // read again
}

TEST(LocalizationManagerTest, FileExtensions) {
  EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::JsonSingleRoot), ".json");
  EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::JsonSeveralRoot), ".json");
  EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::XmlSingleRoot), ".xml");
  EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::XmlSeveralRoot), ".xml");
  EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::Obsolete), "");
  EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::none), "");
}

// In the initialization scene the texts load as part of leaving it; the first scene has them.
TEST(LocalizationManagerTest, StartsInTheInitSceneWithTheStartLanguage) {
  LocalizationAssets assets;
  TwoLanguages(assets, R"("first_scene_name": "First")");
  assets.Write("build.json", R"({"scenes": ["InitScene", "First"]})")
      .Write("scenes/InitScene.scene.json", R"({"objects": []})")
      .Write("scenes/First.scene.json", R"({"objects": []})");
  InitLocalization::SetStartLanguage(Language::Russian);
  engine::testing::World world(assets.World("InitScene"));
  world.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "First"; }, 5.0);
  // Reset before the assertion below, because a failed ASSERT leaves the test at once and Russian
  // would stay the start language for later tests.
  InitLocalization::SetStartLanguage(Language::None);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "First");
  EXPECT_EQ(LocalizationManager::GetLanguage(), Language::Russian);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::Russian);
}

}  // namespace
}  // namespace Kedo
