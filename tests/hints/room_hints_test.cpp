// The rooms' first hint: the star on the room's first hint target 4 s into a visit where nothing
// was tapped, for the room's time; no star after a counted tap, in a finished room, or once every
// step has been reported; the aquarium's star coming back after a food tap.
#include <gtest/gtest.h>

#include <string>

#include "game/rooms/c_game3_bad_room.h"
#include "game/rooms/c_game_fish.h"
#include "game/rooms/c_giraf_main.h"
#include "game/rooms/c_main_game4.h"
#include "game/rooms/c_r_grand.h"
#include "hints/finger/finger_utils.h"
#include "hints/rooms/aquarium_hints.h"
#include "hints/rooms/game3_hints.h"
#include "hints/rooms/giraffe_hints.h"
#include "hints/rooms/murra_parents_hints.h"
#include "hints/rooms/rebekka_grandpa_hints.h"
#include "hints/rooms/rebekka_parents_hints.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "tests/hints/hints_fixture.h"

namespace game::testing {

NL_REGISTER_COMPONENT(FixtureRoom, "test");
NL_REGISTER_COMPONENT(ShowCounter, "test");

namespace {

using engine::testing::World;

using KidsRoom = FixtureRoomScene<Game3HintsController, Game3EventsHintsController>;
using Aquarium = FixtureRoomScene<AquariumHintsController, AquariumEventsHintsController>;

KidsRoom MakeKidsRoom() {
  return KidsRoom(C_Game3_BadRoom::OnClickMurra(),
                  {GameItem::peppa, GameItem::georg, GameItem::dino, GameItem::lamp});
}

Aquarium MakeAquarium() {
  return Aquarium(C_GameFish::OnClickFish(), {GameItem::fish, GameItem::food, GameItem::lamp});
}

// Runs until `seconds` after the room's first frame, in which the controllers start.
void RunToRoomTime(World& world, double seconds) {
  const double start = world.frameStep();
  while (engine::Time::time() < start + seconds - 1e-4) world.RunFrames(1);
}

TEST(RoomHintsTest, TheStarShowsAtFourSecondsOnItsTargetForTheRoomsTime) {
  // The kids' bedroom keeps the star up for 2 s, the lighthouse for 4 s.
  const auto check = [](World& world, auto& room, double shownFor) {
    world.RunFrames(1);
    RunToRoomTime(world, 3.9);
    EXPECT_FALSE(room.StarShown());
    RunToRoomTime(world, 4.1);
    ASSERT_TRUE(room.StarShown());
    EXPECT_EQ(room.star->transform()->position(), kStarTarget);
    EXPECT_TRUE(world.log.Contains("START HINT!!!! -0"));
    RunToRoomTime(world, 4 + shownFor - 0.1);
    EXPECT_TRUE(room.StarShown());
    RunToRoomTime(world, 4 + shownFor + 0.1);
    EXPECT_FALSE(room.StarShown());
    RunToRoomTime(world, 40);
    EXPECT_EQ(room.StarShows(), 1) << "once per visit";
    EXPECT_EQ(world.log.Count("START HINT!!!!"), 1) << "the idle count waits for a report";
  };
  {
    World world;
    auto room = MakeKidsRoom();
    check(world, room, 2);
  }
  {
    World world;
    FixtureRoomScene<RebekkaGrandpaHintsController, RebekkaGrandpaEventsHintsController> room(
        C_RGrand::OnClickRGrand(), {GameItem::gradyrabit});
    check(world, room, 4);
  }
}

TEST(RoomHintsTest, ATapWithinTheFirstFourSecondsMeansNoStarInThatVisit) {
  World world;
  auto room = MakeKidsRoom();
  world.RunFor(1);
  room.Tap(world, GameItem::dino);  // reports step 2: step 0, the star, is still to come
  RunToRoomTime(world, 40);
  EXPECT_TRUE(world.log.Contains("START HINT!!!! -2")) << "the chain ran";
  EXPECT_EQ(room.StarShows(), 0);
  EXPECT_EQ(room.hints->indexNextHint, 0);
}

TEST(RoomHintsTest, ACountedTapHidesAShownStarAtOnce) {
  World world;
  auto room = MakeKidsRoom();
  RunToRoomTime(world, 4.5);
  ASSERT_TRUE(room.StarShown());
  room.Tap(world, GameItem::georg);
  EXPECT_FALSE(room.StarShown());
  EXPECT_TRUE(room.hints->isClick);
}

TEST(RoomHintsTest, AFinishedRoomShowsNoStar) {
  // Scenes that share a controller read the key of the scene they are in; the parents' stars
  // show in their own scene only.
  struct Case {
    const char* scene;
    const char* finishedKey;  // written 1 before the visit, nullptr: none
    bool starExpected;
  };
  const Case cases[] = {
      {"GiraffGirlRoom", "GiraffGirl_BadRoom", false},
      {"GiraffGirlRoom", "GiraffBoy_BadRoom", true},
      {"GiraffBoyRoom", "GiraffBoy_BadRoom", false},
  };
  for (const Case& c : cases) {
    World world;
    EnterScene(c.scene);
    engine::Prefs::SetInt(c.finishedKey, 1);
    FixtureRoomScene<GiraffeHintsController, GiraffeEventsHintsController> room(
        C_GirafMain::OnClickBoy(), {GameItem::georg});
    RunToRoomTime(world, 4.5);
    RunToRoomTime(world, 40);
    EXPECT_EQ(room.StarShows(), c.starExpected ? 1 : 0) << c.scene << " with " << c.finishedKey;
  }
  {
    World world;
    engine::Prefs::SetInt("BadRoom", 1);
    auto room = MakeKidsRoom();
    RunToRoomTime(world, 40);
    EXPECT_EQ(room.StarShows(), 0) << "the kids' bedroom, finished";
  }
  for (const char* scene : {"badRoomParents", "badRoomRebbecaParents"}) {
    World world;
    EnterScene(scene);
    FixtureRoomScene<MurraParentsHintsController, MurraParentsEventsHintsController> bears(
        C_MainGame4::OnClickPapa(), {});
    FixtureRoomScene<RebekkaParentsHintsController, RebekkaParentsEventsHintsController> rabbits(
        C_MainGame4::OnClickPapa(), {});
    RunToRoomTime(world, 40);
    EXPECT_EQ(bears.StarShows(), std::string(scene) == "badRoomParents" ? 1 : 0) << scene;
    EXPECT_EQ(rabbits.StarShows(), std::string(scene) == "badRoomRebbecaParents" ? 1 : 0) << scene;
  }
}

TEST(RoomHintsTest, ReportingEveryStepLeavesTheLastEmptyEntryForAboutThirtyFiveSeconds) {
  World world;
  auto room = MakeKidsRoom();
  world.RunFor(1);
  room.Tap(world, GameItem::lamp);  // the room counts no lamp tap before the kids lie in bed
  EXPECT_EQ(room.hints->indexNextHint, 6);
  EXPECT_EQ(room.hints->timerMaxTime, 35 - room.hints->mainTimer);
  room.Tap(world, GameItem::lamp);  // only the first lamp tap reports
  RunToRoomTime(world, 32.9);
  EXPECT_FALSE(world.log.Contains("START HINT!!!!"));
  RunToRoomTime(world, 33.1);
  EXPECT_EQ(world.log.Count("START HINT!!!! -6"), 1) << world.log.Dump();
  RunToRoomTime(world, 40);
  EXPECT_EQ(room.StarShows(), 0) << "the last entry shows nothing";
}

TEST(RoomHintsTest, TheAquariumsStarComesBackAfterAFoodTapButNotAfterAFishTap) {
  {
    World world;
    auto room = MakeAquarium();
    RunToRoomTime(world, 4.5);
    ASSERT_TRUE(room.StarShown());
    RunToRoomTime(world, 7);
    EXPECT_FALSE(room.StarShown()) << "2 s";
    room.Tap(world, GameItem::food);  // reports step 1; the first step is still to do
    RunToRoomTime(world, 10.9);
    EXPECT_FALSE(room.StarShown());
    RunToRoomTime(world, 11.2);
    EXPECT_TRUE(room.StarShown()) << "4 s after the food tap";
    room.Tap(world, GameItem::food);
    EXPECT_FALSE(room.StarShown()) << "a counted tap hides it";
  }
  {
    World world;
    auto room = MakeAquarium();
    world.RunFor(1);
    room.Tap(world, GameItem::fish);  // step 0 done
    RunToRoomTime(world, 40);
    EXPECT_EQ(room.StarShows(), 0);
    EXPECT_TRUE(world.log.Contains("START HINT!!!! -0"));
  }
}

TEST(RoomHintsTest, TheFingerTapsEndlesslyWhereAskedUntilAReportHidesIt) {
  World world;
  auto room = MakeKidsRoom();
  world.RunFrames(1);
  const engine::Vector3 at(1, -1, 0);
  room.hints->PlayFingerTutorial(at);
  ASSERT_TRUE(room.hints->finger);
  engine::Ref<Kedo_Tutorials::Finger> finger = room.hints->finger->finger;
  ASSERT_TRUE(finger);
  world.RunFor(10 * Kedo_Tutorials::FingerUtils::TAP_ANIM_LENGTH());
  EXPECT_TRUE(room.hints->finger->IsPlaying()) << "endless";
  EXPECT_EQ(finger->transform()->position(), at);
  room.Tap(world, GameItem::peppa);
  EXPECT_FALSE(room.hints->finger->IsPlaying()) << "a report hides it";
  EXPECT_FALSE(finger->gameObject()->activeSelf());
  room.hints->StopFingerTutorial();
  EXPECT_TRUE(finger->isAvaliable()) << "stopped, the finger goes back to the pool";
}

}  // namespace
}  // namespace game::testing
