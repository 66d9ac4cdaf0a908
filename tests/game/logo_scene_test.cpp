// The start of the game as a child sees it: the start scene, the logo, then the house, by
// itself after two seconds or at once at a tap.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/testing/world.h"
#include "localization/init_localization.h"
#include "localization/languages.h"
#include "localization/localization_manager.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/text.h"
#include "scenes/loader/scene_loader_base.h"
#include "scenes/transitions/transition_handler.h"

namespace game {
namespace {

// Each in-process test builds a World that starts in the real start scene, lets ReachScene run it
// until the loader reports the wanted scene with no load under way, then waits, taps or changes
// the language. The answers are read from the static scene loader, the localization classes, the
// canvas captions and the world's log. One test, built only with NIGHTLIGHT_APP, instead runs the
// app as a child process and judges its output and exit status.
engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";  // the real assets, from the start scene
  return options;
}

// Both conditions must hold in the same check, so a matching name during a load does not count.
// `seconds` is a limit, not a fixed wait; callers assert the result because their later checks
// mean nothing in another scene.
bool ReachScene(engine::testing::World& world, const char* name, double seconds) {
  return world.RunUntil(
      [&] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == name &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      seconds);
}

TEST(LogoSceneTest, TheLogoGoesOnToTheHouseByItself) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(ReachScene(world, "MainMenu", 3.0));
  // 1.5 s stays short of the two seconds; the 3 s limit below then covers the last half second and
  // the transition.
  world.RunFor(1.5);
  EXPECT_EQ(Kedo::SceneLoaderBase::GetCurrentSceneName(), "MainMenu")
      << "the logo stays two seconds";
  ASSERT_TRUE(ReachScene(world, "startScreen_Menu", 3.0));
  EXPECT_EQ(Kedo::SceneLoaderBase::GetPreviousSceneName(), "MainMenu");
}

TEST(LogoSceneTest, ATapAnywhereOpensTheHouseAtOnce) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(ReachScene(world, "MainMenu", 3.0));
  world.RunFor(0.6);  // the reveal: the fade takes taps until it is gone
  // Fractions of the screen keep the point off centre at any size: on 1000 by 500 it is (800,
  // 100).
  world.TapScreen({engine::Screen::width() * 0.8f, engine::Screen::height() * 0.2f});
  EXPECT_TRUE(Kedo::SceneLoaderBase::IsLoadingLevel());
  // The switch is still loading here, so the target scene is checked, not the current one.
  EXPECT_EQ(Kedo::SceneLoaderBase::GetTargetSceneName(), "startScreen_Menu");
  ASSERT_TRUE(ReachScene(world, "startScreen_Menu", 3.0));
  // Three more seconds outlast the logo's two-second timer, so a late second switch would show in
  // the scene name or the log.
  world.RunFor(3.0);
  EXPECT_EQ(Kedo::SceneLoaderBase::GetCurrentSceneName(), "startScreen_Menu");
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "There is still a transition"))
      << "the logo's timer does not switch a second time";
}

// A missing object gives "(missing)", which fails the comparison with a readable value. An object
// that is found must carry a Text component.
std::string Caption(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go ? go->GetComponent<engine::Text>()->text() : "(missing)";
}

TEST(LogoSceneTest, TheCaptionsSpeakTheLanguageAndFollowAChange) {
  // Set before the World is built, because the reset to None follows straight after construction.
  // That reset keeps Russian from leaking into later tests through the static setting.
  Kedo::InitLocalization::SetStartLanguage(Kedo::Language::Russian);
  engine::testing::World world(GameWorld());
  Kedo::InitLocalization::SetStartLanguage(Kedo::Language::None);
  ASSERT_TRUE(ReachScene(world, "MainMenu", 3.0));
  EXPECT_EQ(Caption("Canvas/Title"), "Ночник");
  EXPECT_EQ(Caption("Canvas/Hint"), "Нажми, чтобы продолжить");
  Kedo::Languages::SetLanguage(Kedo::Language::French);
  world.RunFrames(2);
  EXPECT_EQ(Caption("Canvas/Title"), "Veilleuse");
  EXPECT_EQ(Caption("Canvas/Hint"), "Touche pour continuer");
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

// Every offered language has an icon and a table with every key the English one has.
TEST(LogoSceneTest, EveryOfferedLanguageHasItsIconAndAllTexts) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(ReachScene(world, "MainMenu", 3.0));  // the texts load on the way
  ASSERT_NE(Kedo::LocalizationManager::localization_text(), nullptr);
  // Copied before the loop changes the language, so each language is held against the same keys.
  std::set<std::string> keys;
  for (const Kedo::LocalTextData& entry : Kedo::LocalizationManager::localization_text()->data)
    keys.insert(entry.key);
  // With an empty key set the inner loop below would check nothing and still pass.
  EXPECT_TRUE(keys.count("quit_dialogue"));
  ASSERT_EQ(Kedo::Languages::available_languages().size(), 7u);
  for (Kedo::Language lang : Kedo::Languages::available_languages()) {
    // The enum name serves as both file name and sprite name: French loads
    // "Sprites/Languages/French" and expects a sprite called "French".
    const std::string name = engine::EnumName(lang);
    SCOPED_TRACE(name);
    auto* icon = engine::Resources::Load<engine::Sprite>("Sprites/Languages/" + name);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), name);
    Kedo::Languages::SetLanguage(lang);
    // The lookups must wait until the loaded texts belong to `lang`; earlier they could still read
    // the previous language's table.
    ASSERT_TRUE(
        world.RunUntil([&] { return Kedo::LocalizationManager::loaded_text_lang() == lang; }, 1.0));
    for (const std::string& key : keys) {
      const std::string text = Kedo::LocalizationManager::GetString(key, "");
      EXPECT_NE(text, "####") << key;
    }
  }
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

#ifdef NIGHTLIGHT_APP
// The command line names a language the game does not offer: one line, and no game.
TEST(LogoSceneTest, AnUnofferedLanguageOnTheCommandLineIsRefused) {
  for (const char* name : {"Klingon", "German"}) {
    SCOPED_TRACE(name);
    // The inner quotes keep a path with spaces in one piece, and 2>&1 brings error output into the
    // pipe, which carries only standard output otherwise.
    const std::string command = std::string("\"") + NIGHTLIGHT_APP +
                                "\" --headless --frames 1 --language " + name + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    // fgets takes at most 255 characters a call, so a 600-character line arrives as 255, 255 and
    // 90; appending the pieces adds no newline to the count below.
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose waits for the child and returns a wait status, not the plain exit code, so it is only
    // compared with zero.
    const int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find(name), std::string::npos) << output;
    EXPECT_NE(output.find("offered: English, Spanish"), std::string::npos) << output;
  }
}
#endif

TEST(LogoSceneTest, FingersLiftedTogetherOnTheLogoAskForOneSwitch) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(ReachScene(world, "MainMenu", 3.0));
  world.RunFor(0.6);
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Three fingers, two of them on the same point, so both separate and coinciding taps are
  // covered.
  world.TapWithFingers({{w * 0.3f, h * 0.5f}, {w * 0.7f, h * 0.4f}, {w * 0.7f, h * 0.4f}});
  const auto transition = Kedo::SceneLoaderBase::GetTransitionHandler();
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->target_scene, "startScreen_Menu");
  world.RunFrames(3);  // and again before the fade takes the taps
  world.TapWithFingers({{w * 0.5f, h * 0.5f}, {w * 0.2f, h * 0.8f}});
  // The same handler as before the second tap shows that no new transition replaced the first.
  EXPECT_EQ(Kedo::SceneLoaderBase::GetTransitionHandler(), transition);
  ASSERT_TRUE(ReachScene(world, "startScreen_Menu", 3.0));
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

}  // namespace
}  // namespace game
