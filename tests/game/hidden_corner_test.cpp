// The developer menu from the game: six quick taps on the grown-ups' corner of the house's
// settings panel, the code, the window, and "Close" back to the house.
#include <gtest/gtest.h>

#include "devmenu/access_gate_window.h"
#include "devmenu/hidden_window.h"
#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/text.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

TEST(HiddenCornerTest, SixTapsTheCodeTheWindowAndCloseBackToTheHouse) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  engine::testing::World world(options);
  ASSERT_TRUE(world.RunUntil(
      [] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == "startScreen_Menu" &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      8.0));
  world.RunFor(0.6);  // the reveal takes taps until it is gone
  ASSERT_TRUE(world.TapObject("SettingsButton"));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(world.TapObject("SettingsPanel/ParentsCorner"));
  EXPECT_NE(engine::GameObject::Find("SettingsPanel/ParentsCorner"), nullptr)
      << "five taps do not open it, nor close the panel";
  ASSERT_TRUE(world.TapObject("SettingsPanel/ParentsCorner"));
  EXPECT_FALSE(Kedo::SceneLoaderBase::IsLoadingLevel()) << "the corner is no window";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "HiddenMenu");
  auto gate = Kedo::AccessGateWindow::current();
  ASSERT_TRUE(gate);
  gate->passwordInput->SetText(gate->targetValue);
  gate->CheckValidPassword();
  world.RunFrames(6);
  auto window = Kedo::HiddenWindow::current();
  ASSERT_TRUE(window);
  EXPECT_NE(engine::GameObject::Find("SimpleCanvas/HiddenMenu"), nullptr);
  // The other modules' entries: the music toggle, the notifications' button, the rate-me lines.
  std::string texts;
  for (const auto* text : engine::FindObjectsOfType<engine::Text>()) texts += text->text() + "\n";
  for (const char* entry : {"Enable Music", "Test Push", "Rate Me ", "Rate app", "Debug Kedo"})
    EXPECT_NE(texts.find(entry), std::string::npos) << entry << " is missing in\n" << texts;
  window->CloseWindow();
  EXPECT_TRUE(world.RunUntil(
      [] { return engine::SceneManager::GetActiveScene().name() == "startScreen_Menu"; }, 2.0));
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, ""));
}

}  // namespace
}  // namespace game
