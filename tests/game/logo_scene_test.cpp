// The start of the game as a child sees it: the start scene, the logo, then the house, by
// itself after two seconds or at once at a tap.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "scenes/loader/scene_loader_base.h"
#include "scenes/transitions/transition_handler.h"

namespace game {
namespace {

engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";  // the real assets, from the start scene
  return options;
}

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
  world.TapScreen({engine::Screen::width() * 0.8f, engine::Screen::height() * 0.2f});
  EXPECT_TRUE(Kedo::SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(Kedo::SceneLoaderBase::GetTargetSceneName(), "startScreen_Menu");
  ASSERT_TRUE(ReachScene(world, "startScreen_Menu", 3.0));
  world.RunFor(3.0);
  EXPECT_EQ(Kedo::SceneLoaderBase::GetCurrentSceneName(), "startScreen_Menu");
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "There is still a transition"))
      << "the logo's timer does not switch a second time";
}

TEST(LogoSceneTest, FingersLiftedTogetherOnTheLogoAskForOneSwitch) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(ReachScene(world, "MainMenu", 3.0));
  world.RunFor(0.6);
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  world.TapWithFingers({{w * 0.3f, h * 0.5f}, {w * 0.7f, h * 0.4f}, {w * 0.7f, h * 0.4f}});
  const auto transition = Kedo::SceneLoaderBase::GetTransitionHandler();
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->target_scene, "startScreen_Menu");
  world.RunFrames(3);  // and again before the fade takes the taps
  world.TapWithFingers({{w * 0.5f, h * 0.5f}, {w * 0.2f, h * 0.8f}});
  EXPECT_EQ(Kedo::SceneLoaderBase::GetTransitionHandler(), transition);
  ASSERT_TRUE(ReachScene(world, "startScreen_Menu", 3.0));
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

}  // namespace
}  // namespace game
