// The kids' bedroom as a child plays it: taps on the kids and their toys, the beds, the lamp,
// the automatic bedtime when nobody taps, completion, a finished room entered again, and leaving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/testing/world.h"
#include "game/characters/c_char_g3.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/rooms/c_game3_bad_room.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using Kedo::SceneLoaderBase;

bool Settled(engine::testing::World& world, const char* scene, double seconds = 8.0) {
  const bool there = world.RunUntil(
      [&] {
        return SceneLoaderBase::GetCurrentSceneName() == scene &&
               !SceneLoaderBase::IsLoadingLevel();
      },
      seconds);
  world.RunFor(0.6);  // the reveal takes taps until it is gone
  return there;
}

bool Active(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go && go->activeInHierarchy();
}

// Taps a button of an overlay canvas (whose objects sit at their screen pixels).
bool TapUi(engine::testing::World& world, const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  if (!go || !go->activeInHierarchy()) return false;
  const engine::Vector3 p = go->transform()->position();
  world.TapScreen({p.x, p.y});
  return true;
}

bool InState(C_CharG3* kid, const char* state) {
  return kid->ma_Animator->GetCurrentAnimatorStateInfo().IsName(state);
}

// The game from its start to the kids' bedroom through the house's first window, counting the
// hint taps and the loads of the house.
class BadRoomTest : public ::testing::Test {
 protected:
  BadRoomTest() : world_(Options()) {}
  ~BadRoomTest() override {
    C_Game3_BadRoom::OnClickMurra() -= count_hint_;
    engine::SceneManager::activeSceneChanged() -= count_house_;
  }
  static engine::testing::WorldOptions Options() {
    engine::testing::WorldOptions options;
    options.sceneName = "InitScene";
    return options;
  }
  void SetUp() override {
    ASSERT_TRUE(Settled(world_, "startScreen_Menu"));
    ASSERT_TRUE(world_.TapObject("PlayButton"));
    ASSERT_TRUE(world_.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
    C_Game3_BadRoom::OnClickMurra() += count_hint_;
    engine::SceneManager::activeSceneChanged() += count_house_;
    EnterRoom();
  }
  void EnterRoom() {
    ASSERT_TRUE(world_.TapObject("Window1"));
    ASSERT_TRUE(Settled(world_, "badRoom"));
    room_ = engine::GameObject::Find("Room")->GetComponent<C_Game3_BadRoom>();
    ASSERT_NE(room_, nullptr);
    girl_ = room_->mc_Peppa.get();
    boy_ = room_->mc_George.get();
    ASSERT_TRUE(girl_ && boy_);
  }
  // Runs until `seconds` after the room started.
  void RunUntilRoomTime(float seconds) {
    ASSERT_TRUE(world_.RunUntil([&] { return engine::Time::time() >= room_->m_time + seconds; },
                                seconds + 1));
  }
  bool BothInBed() const { return room_->inBadP && room_->inbadG; }
  void SendToBedAndWait() {
    ASSERT_TRUE(world_.TapObject("BunkBed/LowerBed"));
    ASSERT_TRUE(world_.RunUntil([&] { return BothInBed(); }, 10.0));
  }
  void ExpectHouseLoadedOnce() {
    ASSERT_TRUE(Settled(world_, "startScreen_Menu", 15.0));
    world_.RunFor(8.0);  // long past any phrase
    EXPECT_EQ(house_loads_, 1);
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "startScreen_Menu");
  }

  engine::testing::World world_;
  C_Game3_BadRoom* room_ = nullptr;
  C_CharG3* girl_ = nullptr;
  C_CharG3* boy_ = nullptr;
  int hints_ = 0;
  int house_loads_ = 0;
  engine::Delegate<void()> count_hint_ = [this] { ++hints_; };
  engine::Delegate<void(engine::Scene, engine::Scene)> count_house_ = [this](engine::Scene,
                                                                             engine::Scene now) {
    if (now.name() == "startScreen_Menu") ++house_loads_;
  };
};

TEST_F(BadRoomTest, TheRoomOpensPlayingWithAStartPhraseAndItsSettingsButton) {
  EXPECT_EQ(C_MainMenu::m_CurentKeyScene(), 1);
  EXPECT_TRUE(room_->isLightOn);
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_TRUE(Active("RoomCanvas/SettingsButton"));
  EXPECT_FALSE(Active("Teddy"));
  EXPECT_FALSE(room_->m_lamp->enabled());
  for (const auto& m : world_.log.messages())
    EXPECT_NE(m.type, engine::LogType::Error) << m.message;
}

// Three taps on the girl in the first 15 s: the toys come out with the first, each plays a
// joy, and her first tap counts twice for the hints.
TEST_F(BadRoomTest, ThreeTapsOnAKidEarlyBringTheToysAndPlayAJoyEachTime) {
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(world_.TapObject("BearGirl"));
    EXPECT_TRUE(Active("Teddy") && Active("Dino")) << "tap " << tap;
    EXPECT_TRUE(InState(girl_, room_->randomAnim == 1 ? "Joy" : "Joy2")) << "tap " << tap;
    world_.RunFor(1.3);
  }
  EXPECT_EQ(hints_, 4);
  EXPECT_TRUE(room_->isClickPerson);
  EXPECT_LT(engine::Time::time(), room_->m_time + 15);
}

// After 15 s a kid refuses, and the toys still come out when nobody had tapped a kid before.
TEST_F(BadRoomTest, AKidTappedAfterFifteenSecondsRefusesToPlay) {
  RunUntilRoomTime(15.2f);
  EXPECT_TRUE(room_->m_TimeToSleep);
  ASSERT_TRUE(world_.TapObject("BearBoy"));
  EXPECT_TRUE(InState(boy_, "No"));
  EXPECT_TRUE(Active("Teddy") && Active("Dino"));
  EXPECT_EQ(hints_, 1);
  world_.RunFor(1.5);
  EXPECT_TRUE(InState(boy_, "Yawn")) << "a sleepy no ends in a yawn";
}

// The toys: a tap hides the toy and its owner plays with it, before and after 15 s.
TEST_F(BadRoomTest, AToyTapHidesItAndItsOwnerPlaysWithItEarlyOrLate) {
  ASSERT_TRUE(world_.TapObject("BearGirl"));
  world_.RunFor(1.3);
  ASSERT_TRUE(world_.TapObject("Teddy"));
  EXPECT_FALSE(Active("Teddy"));
  EXPECT_TRUE(InState(girl_, "Toy"));
  world_.RunFor(0.2);
  EXPECT_TRUE(girl_->msr_ItemInHands[0]->enabled()) << "the clip puts the teddy in her hands";

  // The routine hides the toys at 15 s; a dinosaur shown again by hand is still George's.
  RunUntilRoomTime(15.2f);
  EXPECT_FALSE(Active("Dino"));
  room_->toys[1]->SetActive(true);
  ASSERT_TRUE(world_.TapObject("Dino"));
  EXPECT_FALSE(Active("Dino"));
  EXPECT_TRUE(InState(boy_, "Toy"));
  EXPECT_EQ(hints_, 2 + 1 + 1);
}

// Doing nothing: at 15 s the beds light up, at 20 s both kids go to bed and the switch lights
// up; the room completes only when the child taps the lamp.
TEST_F(BadRoomTest, DoingNothingSendsTheKidsToBedAndWaitsForTheLamp) {
  RunUntilRoomTime(14.9f);
  EXPECT_FALSE(Active("UpperBedHighlight"));
  RunUntilRoomTime(15.1f);
  EXPECT_TRUE(Active("UpperBedHighlight") && Active("LowerBedHighlight"));
  EXPECT_FALSE(girl_->m_inBed);
  RunUntilRoomTime(20.1f);
  EXPECT_TRUE(girl_->m_inBed && boy_->m_inBed);
  EXPECT_FALSE(Active("UpperBedHighlight") || Active("LowerBedHighlight"));
  EXPECT_TRUE(Active("SwitchHighlight"));
  EXPECT_TRUE(room_->m_lamp->enabled());
  EXPECT_FALSE(room_->bedCol->enabled());
  EXPECT_TRUE(engine::Camera::main()->GetComponent<engine::Animator>()->GetBool("cam"));
  ASSERT_TRUE(world_.RunUntil([&] { return BothInBed(); }, 10.0));
  EXPECT_TRUE(world_.log.Contains("InBadP") && world_.log.Contains("InBadG"));
  world_.RunFor(10.0);
  EXPECT_EQ(engine::Prefs::GetInt("BadRoom", 0), 0);
  EXPECT_TRUE(room_->isLightOn);
  ASSERT_TRUE(world_.TapObject("Lamp"));
  EXPECT_EQ(engine::Prefs::GetInt("BadRoom", 0), 1);
  EXPECT_FALSE(room_->isLightOn);
  EXPECT_TRUE(Active("Main Camera/Dark"));
  EXPECT_TRUE(Active("Lamp/Off")) << "the switch shows off";
  world_.RunFrames(2);
  EXPECT_TRUE(InState(girl_, "Asleep") && InState(boy_, "Asleep"));
  ExpectHouseLoadedOnce();
  EXPECT_TRUE(C_Data::md_ScenesEnd()[1]);
}

// A bed tapped at 12 s: both kids go to bed at once and the routine's 15 s and 20 s steps never
// come; the girl climbs the ladder and lies down last on the upper bunk.
TEST_F(BadRoomTest, ABedTapAtTwelveSecondsEndsTheRoutine) {
  RunUntilRoomTime(12.0f);
  ASSERT_TRUE(world_.TapObject("BunkBed"));
  EXPECT_TRUE(girl_->m_inBed && boy_->m_inBed);
  EXPECT_EQ(hints_, 1);
  EXPECT_TRUE(InState(girl_, "Run") && InState(boy_, "Run"));
  EXPECT_LT(girl_->transform()->localScale().x, 0) << "she turns towards the ladder";
  ASSERT_TRUE(world_.RunUntil([&] { return InState(girl_, "Climb"); }, 3.0));
  RunUntilRoomTime(21.0f);
  EXPECT_FALSE(Active("UpperBedHighlight") || Active("LowerBedHighlight"));
  EXPECT_FALSE(Active("SwitchHighlight"));
  ASSERT_TRUE(world_.RunUntil([&] { return BothInBed(); }, 5.0));
  EXPECT_EQ(girl_->transform()->position(), room_->m_PeppaGoBad);
  EXPECT_EQ(boy_->transform()->position(), room_->m_GoergeGoBad);
}

// The lamp before both lie in bed does nothing; afterwards it completes the room once.
TEST_F(BadRoomTest, TheLampWorksOnlyOnceBothLieInBedAndOnlyOnce) {
  ASSERT_TRUE(world_.TapObject("BearGirl"));
  ASSERT_TRUE(world_.TapObject("BunkBed"));
  const int hints = hints_;
  ASSERT_TRUE(world_.TapObject("Lamp"));
  EXPECT_TRUE(room_->isLightOn);
  EXPECT_EQ(hints_, hints) << "no hint";
  EXPECT_EQ(engine::Prefs::GetInt("BadRoom", 0), 0);
  ASSERT_TRUE(world_.RunUntil([&] { return BothInBed(); }, 10.0));
  ASSERT_TRUE(world_.TapObject("Lamp"));
  ASSERT_TRUE(world_.TapObject("Lamp"));
  EXPECT_EQ(C_Start::countMiniGame(), 1);
  EXPECT_EQ(world_.log.Count("Good night") + world_.log.Count("Pleasant dreams"), 0)
      << "the phrase is a sound, not a log line";
  ExpectHouseLoadedOnce();
  EXPECT_EQ(C_Start::countMiniGame(), 1);
}

// A finished room entered again: asleep in the dark, the back button out, no phrase; the back
// button says good night again and goes home.
TEST_F(BadRoomTest, AFinishedRoomShowsTheKidsAsleepAndItsBackButtonSaysGoodNightAgain) {
  SendToBedAndWait();
  ASSERT_TRUE(world_.TapObject("Lamp"));
  ASSERT_TRUE(Settled(world_, "startScreen_Menu", 15.0));
  EnterRoom();
  if (const char* folder = std::getenv("NIGHTLIGHT_TEST_PICTURES"))
    world_.Screenshot(std::string(folder) + "/badRoom_7_finished.png");
  EXPECT_FALSE(room_->isLightOn);
  EXPECT_TRUE(Active("Main Camera/Dark"));
  EXPECT_TRUE(Active("Lamp/Off"));
  EXPECT_TRUE(Active("RoomCanvas/BackButton"));
  EXPECT_FALSE(Active("RoomCanvas/SettingsButton"));
  EXPECT_FALSE(room_->bedCol->enabled());
  EXPECT_TRUE(InState(girl_, "Asleep") && InState(boy_, "Asleep"));
  EXPECT_EQ(boy_->transform()->position(), engine::Vector3(5, -5.56f, 0));
  EXPECT_EQ(girl_->transform()->position(), engine::Vector3(2.4f, 1, 0));
  EXPECT_LT(girl_->transform()->localScale().x, 0);
  EXPECT_FALSE(Active("Teddy") || Active("UpperBedHighlight"));
  world_.RunFor(8.0);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "badRoom") << "no phrase, no return";
  EXPECT_EQ(C_Start::countMiniGame(), 1);

  // A sleeping kid still gets a joy trigger; its sleep does not answer it. The girl, mirrored,
  // is tapped where she lies as well.
  ASSERT_TRUE(world_.TapObject("BearBoy"));
  EXPECT_TRUE(InState(boy_, "Asleep"));
  const int hints = hints_;
  ASSERT_TRUE(world_.TapObject("BearGirl"));
  EXPECT_EQ(hints_, hints + 1);
  EXPECT_TRUE(InState(girl_, "Asleep"));

  house_loads_ = 0;
  ASSERT_TRUE(TapUi(world_, "RoomCanvas/BackButton"));
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_EQ(C_Start::countMiniGame(), 2);
  ExpectHouseLoadedOnce();
}

// The back key during the walk to bed leaves without finishing: the key stays 0, the register
// unchanged.
TEST_F(BadRoomTest, TheBackKeyDuringTheWalkDiscardsTheRoom) {
  ASSERT_TRUE(world_.TapObject("BunkBed"));
  world_.RunFor(0.5);
  world_.PressKey(engine::KeyCode::Escape);
  ExpectHouseLoadedOnce();
  EXPECT_EQ(engine::Prefs::GetInt("BadRoom", -1), 0);
  EXPECT_FALSE(C_Data::md_ScenesEnd()[1]);
  EXPECT_EQ(C_Start::countMiniGame(), 0);
}

// The back key while the good-night phrase speaks: home at once, and only once (the phrase's
// own return is dropped with the room). The same from a finished room's back button.
TEST_F(BadRoomTest, TheBackKeyDuringAPhraseLoadsTheHouseOnce) {
  SendToBedAndWait();
  ASSERT_TRUE(world_.TapObject("Lamp"));
  world_.RunFor(0.3);
  world_.PressKey(engine::KeyCode::Escape);
  ExpectHouseLoadedOnce();
  EXPECT_TRUE(C_Data::md_ScenesEnd()[1]);

  EnterRoom();
  house_loads_ = 0;
  ASSERT_TRUE(TapUi(world_, "RoomCanvas/BackButton"));
  world_.RunFor(0.3);
  world_.PressKey(engine::KeyCode::Escape);
  ExpectHouseLoadedOnce();
}

// The settings button pauses the game behind the pause panel; its resume plays on.
TEST_F(BadRoomTest, TheSettingsButtonPausesTheRoom) {
  ASSERT_TRUE(TapUi(world_, "RoomCanvas/SettingsButton"));
  world_.RunFor(0.5);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const float paused_at = engine::Time::time();
  world_.RunFor(30.0);
  EXPECT_FALSE(girl_->m_inBed) << "the routine waits on game time";
  EXPECT_EQ(engine::Time::time(), paused_at);
  ASSERT_TRUE(world_.TapObject("BearGirl"));
  EXPECT_FALSE(room_->isClickPerson) << "no taps on the room behind the panel";
  ASSERT_TRUE(TapUi(world_, "RoomCanvas/PausePanel/Pannel/Resume"));
  world_.RunFor(0.5);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The back key behind the pause panel leaves the room, and the house is not left paused.
TEST_F(BadRoomTest, TheBackKeyWhilePausedLeavesAndThePauseEndsWithTheRoom) {
  ASSERT_TRUE(TapUi(world_, "RoomCanvas/SettingsButton"));
  world_.RunFor(0.5);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  world_.PressKey(engine::KeyCode::Escape);
  ExpectHouseLoadedOnce();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Prefs::GetInt("BadRoom", -1), 0);
}

// The whole room played as a child would, with pictures of each moment when
// $NIGHTLIGHT_TEST_PICTURES names a folder: the start, the kids playing, climbing, both in
// bed, the dark room.
TEST_F(BadRoomTest, APlayThroughShowsEveryMoment) {
  const char* folder = std::getenv("NIGHTLIGHT_TEST_PICTURES");
  auto picture = [&](const char* name) {
    if (folder) world_.Screenshot(std::string(folder) + "/badRoom_" + name + ".png");
  };
  picture("1_start");
  ASSERT_TRUE(world_.TapObject("BearGirl"));
  ASSERT_TRUE(world_.TapObject("BearBoy"));
  world_.RunFor(0.3);
  picture("2_playing");
  ASSERT_TRUE(world_.TapObject("Teddy"));
  ASSERT_TRUE(world_.TapObject("Dino"));
  world_.RunFor(0.4);
  picture("3_toys");
  ASSERT_TRUE(world_.TapObject("BunkBed/LowerBed"));
  world_.RunFor(1.6);
  picture("4_climbing");
  ASSERT_TRUE(world_.RunUntil([&] { return BothInBed(); }, 10.0));
  world_.RunFor(0.5);
  picture("5_in_bed");
  ASSERT_TRUE(world_.TapObject("Lamp"));
  world_.RunFor(1.0);
  picture("6_dark");
  EXPECT_FALSE(room_->isLightOn);
}

}  // namespace
}  // namespace game
