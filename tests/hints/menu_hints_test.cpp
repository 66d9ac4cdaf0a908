// The house's hint in the real house scene: the star on the window of the unfinished room with
// the lowest key 7 s after the house starts, none when every room is finished, and a window tap
// that puts it away.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "hints/menu_hints_controller.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using engine::testing::World;

engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  return options;
}

// The house's hint controller once the house has come up from the start of the game.
MenuHintsController* ToHouse(World& world) {
  const bool there = world.RunUntil(
      [] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == "startScreen_Menu" &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      8.0);
  EXPECT_TRUE(there);
  engine::GameObject* go = engine::GameObject::Find("MenuHints");
  return go ? go->GetComponent<MenuHintsController>() : nullptr;
}

// Where the house keeps the window of room `key` (its dark picture, off while the room is open).
engine::Vector3 WindowPosition(int key) {
  const C_MainMenu* house = C_MainMenu::instance();
  if (!house || house->ml_Window.size() < static_cast<size_t>(key)) {
    ADD_FAILURE() << "no window " << key;
    return {};
  }
  return house->ml_Window[static_cast<size_t>(key) - 1]->transform()->position();
}

TEST(MenuHintsTest, SevenSecondsIntoTheHouseTheStarMarksTheLowestUnfinishedWindow) {
  World world(GameWorld());
  MenuHintsController* hints = ToHouse(world);
  ASSERT_NE(hints, nullptr);
  ASSERT_TRUE(hints->star);
  EXPECT_FALSE(hints->star->activeSelf());
  const float houseStart = engine::Time::time() - static_cast<float>(hints->timer - 1);
  // The register, set directly: rooms 1 and 2 are done.
  C_Data::md_ScenesEnd()[1] = true;
  C_Data::md_ScenesEnd()[2] = true;
  ASSERT_TRUE(world.RunUntil([&] { return hints->star->activeSelf(); }, 10.0));
  EXPECT_NEAR(engine::Time::time() - houseStart, 7.0, 0.05) << "in the title view too";
  EXPECT_EQ(hints->star->transform()->position(), WindowPosition(3));
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

TEST(MenuHintsTest, WhenEveryRoomIsFinishedThereIsNoStar) {
  World world(GameWorld());
  MenuHintsController* hints = ToHouse(world);
  ASSERT_NE(hints, nullptr);
  for (int key = 1; key <= kRoomCount; ++key) C_Data::md_ScenesEnd()[key] = true;
  world.RunFor(12);
  EXPECT_FALSE(hints->star->activeSelf());
  EXPECT_EQ(hints->timer, 8) << "the timer ended at 7 s all the same";
}

TEST(MenuHintsTest, AWindowTapPutsTheStarAwayAndOtherTapsDoNot) {
  World world(GameWorld());
  MenuHintsController* hints = ToHouse(world);
  ASSERT_NE(hints, nullptr);
  ASSERT_TRUE(world.TapObject("PlayButton"));  // not a window: the count goes on
  ASSERT_TRUE(world.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
  ASSERT_TRUE(world.RunUntil([&] { return hints->star->activeSelf(); }, 10.0));
  EXPECT_EQ(hints->star->transform()->position(), WindowPosition(1));
  ASSERT_TRUE(world.TapObject("Window4"));
  EXPECT_FALSE(hints->star->activeSelf());
  EXPECT_FALSE(hints->timerWork);
  EXPECT_EQ(hints->timer, 0);
}

}  // namespace
}  // namespace game
