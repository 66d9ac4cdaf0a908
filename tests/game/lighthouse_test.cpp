// The lighthouse as a child plays it, entered through its window: grandpa rabbit yawns and
// brings out his banjo and phone, plays them, grows sleepy at 15 s; the lantern ends the room
// at any time (even in the first second) and only once; a finished lighthouse is night on
// re-entry.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/rooms/c_r_grand.h"
#include "platform/animation.h"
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

// From the start of the game (or the night view) through window 5 into the lighthouse; returns
// as soon as the room has started, so that its first second is still to come.
void EnterLighthouse(engine::testing::World& world, bool fromTheTitle = true) {
  if (fromTheTitle) {
    ASSERT_TRUE(Settled(world, "startScreen_Menu"));
    ASSERT_TRUE(world.TapObject("PlayButton"));
    ASSERT_TRUE(world.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
  }
  ASSERT_TRUE(world.TapObject("Window5"));
  ASSERT_TRUE(world.RunUntil(
      [] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == "lighthouse" &&
               !Kedo::SceneLoaderBase::IsLoadingLevel() &&
               engine::FindObjectOfType<C_RGrand>() != nullptr;
      },
      8.0));
  world.RunFrames(2);  // the room has started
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

C_RGrand* Room() { return engine::FindObjectOfType<C_RGrand>(); }

bool TapUi(engine::testing::World& world, const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  if (!go || !go->activeInHierarchy()) return false;
  const engine::Vector3 p = go->transform()->position();
  world.TapScreen({p.x, p.y});
  return true;
}

int g_hints = 0;
void CountHint() { ++g_hints; }

TEST(LighthouseTest, TheLanternInTheFirstSecondEndsTheRoomOnceAndBringsTheNight) {
  engine::testing::World world(GameWorld());
  EnterLighthouse(world);
  C_RGrand* room = Room();
  ASSERT_NE(room, nullptr);
  const float entered = room->m_Time;
  const int counted = C_Start::countMiniGame();
  EXPECT_TRUE(Active("EveningSky"));
  EXPECT_FALSE(Active("NightSky"));
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_TRUE(Active("RoomCanvas/SettingsButton"));

  ASSERT_TRUE(world.TapObject("Lantern"));
  EXPECT_LT(engine::Time::time() - entered, 1.0f);
  EXPECT_TRUE(world.log.Contains("click"));
  EXPECT_TRUE(world.log.Contains("123"));
  EXPECT_EQ(engine::Prefs::GetInt("C_RGrand_BadRoom", -1), 1);
  EXPECT_TRUE(Active("NightSky"));
  EXPECT_TRUE(Active("Dark"));
  EXPECT_FALSE(Active("EveningSky"));
  EXPECT_EQ(State("Lantern"), "Off");
  EXPECT_EQ(State("Grandpa"), "Sleep");
  EXPECT_TRUE(C_Data::md_ScenesEnd()[5]);

  ASSERT_TRUE(world.TapObject("Lantern"));
  EXPECT_EQ(C_Start::countMiniGame(), counted + 1);
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
  EXPECT_TRUE(Active("Window5/Dark"));
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

TEST(LighthouseTest, GrandpaYawnsBringsHisBanjoAndPhonePlaysThemAndIsSleepyAt15) {
  engine::testing::World world(GameWorld());
  EnterLighthouse(world);
  world.RunFor(0.6);
  g_hints = 0;
  C_RGrand::OnClickRGrand() += CountHint;
  EXPECT_FALSE(Active("Banjo"));
  EXPECT_FALSE(Active("Phone"));

  ASSERT_TRUE(world.TapObject("Grandpa"));
  EXPECT_EQ(State("Grandpa"), "Yawn");
  EXPECT_TRUE(Active("Banjo"));
  EXPECT_TRUE(Active("Phone"));
  EXPECT_EQ(g_hints, 1);

  ASSERT_TRUE(world.TapObject("Banjo"));
  EXPECT_FALSE(Active("Banjo"));
  EXPECT_EQ(g_hints, 2);
  ASSERT_TRUE(world.RunUntil([] { return State("Grandpa") == "Banjo"; }, 3.0)) << "after the yawn";
  ASSERT_TRUE(world.TapObject("Phone"));
  EXPECT_FALSE(Active("Phone"));
  ASSERT_TRUE(world.RunUntil([] { return State("Grandpa") == "Phone"; }, 4.0));

  // Later taps on him only yawn and raise no hint event.
  ASSERT_TRUE(world.RunUntil([] { return State("Grandpa") == "Idle"; }, 4.0));
  ASSERT_TRUE(world.TapObject("Grandpa"));
  EXPECT_EQ(State("Grandpa"), "Yawn");
  EXPECT_EQ(g_hints, 3);
  C_RGrand::OnClickRGrand() -= CountHint;

  const float entered = Room()->m_Time;
  world.RunUntil([&] { return engine::Time::time() > entered + 14.8f; }, 20.0);
  EXPECT_FALSE(Room()->timeSleep);
  EXPECT_FALSE(Active("LampHighlight"));
  world.RunFor(0.4);
  EXPECT_TRUE(Room()->timeSleep);
  EXPECT_TRUE(Active("LampHighlight"));
  EXPECT_FALSE(Active("Banjo"));
  EXPECT_FALSE(Active("Phone"));
  // Nothing ends the room by itself: the lantern waits for the child.
  world.RunFor(10.0);
  EXPECT_EQ(engine::Prefs::GetInt("C_RGrand_BadRoom", -1), 0);
  EXPECT_EQ(Kedo::SceneLoaderBase::GetCurrentSceneName(), "lighthouse");
}

TEST(LighthouseTest, AFinishedLighthouseIsNightOnReEntryAndItsLanternDoesNothing) {
  engine::testing::World world(GameWorld());
  EnterLighthouse(world);
  ASSERT_TRUE(world.TapObject("Lantern"));
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
  EnterLighthouse(world, false);
  world.RunFor(0.6);
  EXPECT_TRUE(Active("NightSky"));
  EXPECT_TRUE(Active("Dark"));
  EXPECT_FALSE(Active("EveningSky"));
  EXPECT_EQ(State("Grandpa"), "Sleep");
  EXPECT_EQ(State("Lantern"), "Off");
  EXPECT_FALSE(Room()->isLampOn);
  const int counted = C_Start::countMiniGame();
  ASSERT_TRUE(world.TapObject("Lantern"));
  ASSERT_TRUE(world.TapObject("Grandpa"));
  EXPECT_FALSE(Active("Banjo")) << "no toys in the finished room";
  EXPECT_TRUE(Active("RoomCanvas/BackButton"));
  EXPECT_FALSE(Active("RoomCanvas/SettingsButton"));
  world.RunFor(16.0);
  EXPECT_FALSE(Active("LampHighlight"));
  EXPECT_EQ(C_Start::countMiniGame(), counted);
  EXPECT_EQ(Kedo::SceneLoaderBase::GetCurrentSceneName(), "lighthouse");
  // The back button (bottom left) says good night again and goes home.
  world.TapScreen({90, 90});
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_EQ(C_Start::countMiniGame(), counted + 1);
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
}

// Behind the pause panel the lantern does nothing; after the resume it ends the room.
TEST(LighthouseTest, BehindThePausePanelTheLanternDoesNothing) {
  engine::testing::World world(GameWorld());
  EnterLighthouse(world);
  world.RunFor(0.6);  // the reveal takes taps until it is gone
  ASSERT_TRUE(TapUi(world, "RoomCanvas/SettingsButton"));
  world.RunFor(0.5);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(world.TapObject("Lantern"));
  EXPECT_EQ(engine::Prefs::GetInt("C_RGrand_BadRoom", -1), 0);
  EXPECT_TRUE(Active("EveningSky"));
  ASSERT_TRUE(TapUi(world, "RoomCanvas/PausePanel/Pannel/Resume"));
  world.RunFor(0.5);
  ASSERT_TRUE(world.TapObject("Lantern"));
  EXPECT_EQ(engine::Prefs::GetInt("C_RGrand_BadRoom", -1), 1);
}

}  // namespace
}  // namespace game
