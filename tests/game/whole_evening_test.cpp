// The whole evening through taps, as the executable's --autoplay plays it: from the house every
// window in turn, each room to its lamp, back to the house with that window dark, the closing
// voice, the glide up and the title view with every window lit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "audio/facade/audio_controller_base.h"
#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

TEST(WholeEveningTest, EveryRoomInTurnToItsLampThenTheTitleViewWithEveryWindowLit) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  engine::testing::World world(options);
  app::Autoplay autoplay;
  std::vector<std::string> lines;
  autoplay.say = [&lines](const std::string& line) { lines.push_back(line); };

  // What the house shows each time a room has sent the child back.
  std::vector<int> darkWindowsOnReturn;
  bool closingVoice = false;
  std::string scene;
  const int limit = 60 * 1200;
  for (int frame = 0; frame < limit && !autoplay.over(); ++frame) {
    autoplay.BeforeFrame();
    world.RunFrames(1);
    const std::string now = Kedo::SceneLoaderBase::GetCurrentSceneName();
    if (now != scene && now == "startScreen_Menu" && C_MainMenu::instance()) {
      world.RunFrames(1);  // the house's Start darkens the finished windows
      int dark = 0;
      for (const auto& window : C_MainMenu::instance()->ml_Window) dark += window->activeSelf();
      darkWindowsOnReturn.push_back(dark);
    }
    scene = now;
    closingVoice = closingVoice || Kedo::Audio::AudioControllerBase::IsSoundPlaying("end_1");
  }
  ASSERT_TRUE(autoplay.complete()) << autoplay.failure() << "\n" << world.log.Dump();
  ASSERT_EQ(lines.size(), 11u);
  for (int key = 1; key <= kRoomCount; ++key)
    EXPECT_EQ(lines[static_cast<size_t>(key - 1)].rfind(
                  "Autoplay: room " + std::to_string(key) + " (", 0),
              0u)
        << lines[static_cast<size_t>(key - 1)];
  // The first return is from the logo; each later one has one more dark window.
  ASSERT_EQ(darkWindowsOnReturn.size(), 11u);
  for (size_t i = 0; i < darkWindowsOnReturn.size(); ++i)
    EXPECT_EQ(darkWindowsOnReturn[i], static_cast<int>(i)) << "return " << i;
  EXPECT_TRUE(closingVoice);
  EXPECT_TRUE(world.log.Contains("MoveUp"));
  EXPECT_EQ(engine::Camera::main()->transform()->position(), engine::Vector3(0, 12, -10));
  for (int key = 1; key <= kRoomCount; ++key) {
    EXPECT_FALSE(C_Data::md_ScenesEnd()[key]) << key;
    EXPECT_EQ(engine::Prefs::GetInt(C_Data::room_keys[static_cast<size_t>(key - 1)], -1), 0);
  }
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

// A room that cannot be finished (its lantern gone) ends the evening with a line naming it, once
// the room's limit has run out.
TEST(WholeEveningTest, ARoomThatCannotFinishEndsTheRunWithItsName) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  engine::testing::World world(options);
  app::Autoplay::Limits limits;
  limits.room = 30.0;
  app::Autoplay autoplay(limits);
  for (int frame = 0; frame < 60 * 300 && !autoplay.over(); ++frame) {
    autoplay.BeforeFrame();
    world.RunFrames(1);
    if (engine::GameObject* lantern = engine::GameObject::Find("Lantern"))
      lantern->SetActive(false);
  }
  EXPECT_FALSE(autoplay.complete());
  EXPECT_EQ(autoplay.failure(), "room 5 (lighthouse) did not finish within 30.00 s of game time");
  EXPECT_EQ(autoplay.roomsFinished(), 4);
}

}  // namespace
}  // namespace game
