// The developer menu from the game: six quick taps on the logo's top-right corner, the code,
// the window, and "Close" back to the logo.
#include <gtest/gtest.h>

#include "devmenu/access_gate_window.h"
#include "devmenu/hidden_window.h"
#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

TEST(HiddenCornerTest, SixTapsTheCodeTheWindowAndCloseBackToTheLogo) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  engine::testing::World world(options);
  ASSERT_TRUE(world.RunUntil(
      [] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == "MainMenu" &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      3.0));
  world.RunFor(0.6);  // the reveal takes taps until it is gone
  const engine::Vector2 corner(engine::Screen::width() - 30.0f, engine::Screen::height() - 30.0f);
  for (int i = 0; i < 6; ++i) world.TapScreen(corner);
  EXPECT_FALSE(Kedo::SceneLoaderBase::IsLoadingLevel()) << "the corner is not the logo's tap";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "HiddenMenu");
  auto gate = Kedo::AccessGateWindow::current();
  ASSERT_TRUE(gate);
  gate->passwordInput->SetText(gate->targetValue);
  gate->CheckValidPassword();
  world.RunFrames(6);
  auto window = Kedo::HiddenWindow::current();
  ASSERT_TRUE(window);
  EXPECT_NE(engine::GameObject::Find("SimpleCanvas/HiddenMenu"), nullptr);
  window->CloseWindow();
  EXPECT_TRUE(world.RunUntil(
      [] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 2.0));
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, ""));
}

}  // namespace
}  // namespace game
