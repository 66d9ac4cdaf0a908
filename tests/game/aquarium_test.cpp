// The aquarium as a child plays it, entered through its window: the fish plays and brings out
// its food, the food feeds it, the room puts itself to sleep at 20 s and the fish then refuses,
// the lamp ends the room at any time and only once, and a finished aquarium sleeps on re-entry.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/rooms/c_game_fish.h"
#include "platform/animation.h"
#include "platform/math/vector3.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  return options;
}

bool Settled(engine::testing::World& world, const char* scene, double seconds = 8.0) {
  const bool there = world.RunUntil(
      [&] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == scene &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      seconds);
  world.RunFor(0.6);  // the reveal takes taps until it is gone
  return there;
}

// From the start of the game through the house's window 3 into the aquarium.
void EnterAquarium(engine::testing::World& world, bool fromTheTitle = true) {
  if (fromTheTitle) {
    ASSERT_TRUE(Settled(world, "startScreen_Menu"));
    ASSERT_TRUE(world.TapObject("PlayButton"));
    ASSERT_TRUE(world.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
  }
  ASSERT_TRUE(world.TapObject("Window3"));
  ASSERT_TRUE(Settled(world, "aquarium"));
}

bool Active(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go && go->activeInHierarchy();
}

std::string State(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  auto* animator = go ? go->GetComponent<engine::Animator>() : nullptr;
  return animator ? std::string(animator->GetCurrentAnimatorStateInfo().name) : "no animator";
}

C_GameFish* Room() { return engine::FindObjectOfType<C_GameFish>(); }

bool TapUi(engine::testing::World& world, const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  if (!go || !go->activeInHierarchy()) return false;
  const engine::Vector3 p = go->transform()->position();
  world.TapScreen({p.x, p.y});
  return true;
}

int g_hints = 0;
void CountHint() { ++g_hints; }

TEST(AquariumTest, TheFirstFishTapBringsTheFoodAndTheFoodFeedsTheFish) {
  engine::testing::World world(GameWorld());
  EnterAquarium(world);
  g_hints = 0;
  C_GameFish::OnClickFish() += CountHint;
  EXPECT_FALSE(Active("Food"));
  EXPECT_TRUE(Active("LampLight"));
  EXPECT_FALSE(Active("Dark"));
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_TRUE(Active("RoomCanvas/SettingsButton"));

  ASSERT_TRUE(world.TapObject("Fish"));
  EXPECT_TRUE(Active("Food")) << "the first fish tap";
  const std::string play = State("Fish");
  EXPECT_TRUE(play == "Play1" || play == "Play2") << play;
  EXPECT_EQ(g_hints, 1);

  ASSERT_TRUE(world.TapObject("Food"));
  EXPECT_FALSE(Active("Food"));
  EXPECT_TRUE(world.log.Contains("eExit"));
  EXPECT_EQ(State("Fish"), "Feed");
  EXPECT_EQ(g_hints, 2);

  // Later fish taps play again and leave the food where it is.
  world.RunFor(2.0);
  ASSERT_TRUE(world.TapObject("Fish"));
  EXPECT_FALSE(Active("Food"));
  EXPECT_EQ(g_hints, 3);
  EXPECT_EQ(engine::Prefs::GetInt("Fish_BadRoom", -1), 0);
  C_GameFish::OnClickFish() -= CountHint;
}

TEST(AquariumTest, DoingNothingMarksTheLampAt15AndSleepsAt20ThenTheFishRefuses) {
  engine::testing::World world(GameWorld());
  EnterAquarium(world);
  C_GameFish* room = Room();
  ASSERT_NE(room, nullptr);
  const double start = room->m_Time;
  const int counted = C_Start::countMiniGame();
  world.RunUntil([&] { return engine::Time::time() > start + 14.8; }, 20.0);
  EXPECT_FALSE(Active("LampHighlight"));
  world.RunFor(0.4);
  EXPECT_TRUE(Active("LampHighlight")) << "15 s";
  EXPECT_FALSE(Room()->m_TimeToSleep);

  world.RunUntil([&] { return engine::Time::time() > start + 20.2; }, 10.0);
  EXPECT_EQ(engine::Prefs::GetInt("Fish_BadRoom", -1), 1) << "completed by itself";
  EXPECT_TRUE(world.log.Contains("GoSleep"));
  EXPECT_TRUE(Room()->m_TimeToSleep);
  EXPECT_FALSE(Active("LampHighlight"));
  EXPECT_FALSE(Active("LampLight"));
  EXPECT_TRUE(Active("Dark"));
  EXPECT_EQ(State("Lamp"), "Off");
  EXPECT_EQ(State("Fish"), "Sleep");
  EXPECT_TRUE(C_Data::md_ScenesEnd()[3]);

  // A play after the sleep time is a refusal.
  ASSERT_TRUE(world.TapObject("Fish"));
  EXPECT_EQ(State("Fish"), "DoNotWant");
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
  EXPECT_TRUE(Active("Window3/Dark"));
  EXPECT_EQ(C_Start::countMiniGame(), counted + 1);
}

TEST(AquariumTest, TheLampEndsTheRoomAtAnyTimeAndOnlyOnce) {
  engine::testing::World world(GameWorld());
  EnterAquarium(world);
  const int counted = C_Start::countMiniGame();
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(engine::Prefs::GetInt("Fish_BadRoom", -1), 1);
  EXPECT_TRUE(Active("Dark"));
  EXPECT_FALSE(Active("LampLight"));
  EXPECT_EQ(State("Lamp"), "Off");
  EXPECT_EQ(State("Fish"), "Sleep");
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(C_Start::countMiniGame(), counted + 1);
  // The back key during the phrase goes home at once, and the phrase's own return then stays
  // away.
  world.PressKey(engine::KeyCode::Escape);
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
  world.RunFor(5.0);
  EXPECT_TRUE(Active("Window3/Dark"));
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

TEST(AquariumTest, AFinishedAquariumSleepsInTheDarkOnReEntry) {
  engine::testing::World world(GameWorld());
  EnterAquarium(world);
  ASSERT_TRUE(world.TapObject("Lamp"));
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
  world.log.Clear();
  EnterAquarium(world, false);
  EXPECT_TRUE(Active("Dark"));
  EXPECT_FALSE(Active("LampLight"));
  EXPECT_EQ(State("Lamp"), "Off");
  EXPECT_EQ(State("Fish"), "Sleep");
  EXPECT_FALSE(Room()->isLightOn);
  EXPECT_TRUE(Active("RoomCanvas/BackButton"));
  EXPECT_FALSE(Active("RoomCanvas/SettingsButton"));
  // Nothing runs by itself: no highlight at 15 s, no second completion at 20 s.
  const int counted = C_Start::countMiniGame();
  world.RunFor(21.0);
  EXPECT_FALSE(Active("LampHighlight"));
  EXPECT_EQ(C_Start::countMiniGame(), counted);
  EXPECT_EQ(Kedo::SceneLoaderBase::GetCurrentSceneName(), "aquarium");
  // The back button (bottom left) says good night again and goes home.
  world.TapScreen({90, 90});
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_EQ(C_Start::countMiniGame(), counted + 1);
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
}

// Behind the pause panel the fish takes no tap and the room's 20 s wait on game time.
TEST(AquariumTest, BehindThePausePanelNothingHappens) {
  engine::testing::World world(GameWorld());
  EnterAquarium(world);
  ASSERT_TRUE(TapUi(world, "RoomCanvas/SettingsButton"));
  world.RunFor(0.5);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(world.TapObject("Fish"));
  EXPECT_FALSE(Active("Food"));
  world.RunFor(30.0);
  EXPECT_EQ(engine::Prefs::GetInt("Fish_BadRoom", -1), 0);
  EXPECT_TRUE(Active("LampLight"));
  ASSERT_TRUE(TapUi(world, "RoomCanvas/PausePanel/Pannel/Resume"));
  world.RunFor(0.5);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(world.TapObject("Fish"));
  EXPECT_TRUE(Active("Food"));
}

}  // namespace
}  // namespace game
