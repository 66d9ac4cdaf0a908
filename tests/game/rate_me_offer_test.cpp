// The game's rate-me offer: which room exits it diverts, the journey through the dialogue's
// and the developer menu's line about it.
#include "game/rate_me/rate_me_offer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/testing/world.h"
#include "game/model/c_audio.h"
#include "game/model/c_start.h"
#include "platform/application.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"
#include "services/rate_me/rate_me_menu_info.h"
#include "services/rate_me/rate_me_module.h"

namespace game {
namespace {

using engine::testing::World;
using Kedo::RateMeModule;

// Android is set because the offer is empty on the default desktop world, where no room exit could
// bring the dialogue.
engine::testing::WorldOptions Phone(std::string scene = "TestScene") {
  engine::testing::WorldOptions options;
  options.platform = engine::RuntimePlatform::Android;
  options.sceneName = std::move(scene);
  return options;
}

// One row holds the state before a room exit and whether the dialogue is expected; sinceLastShow
// is in seconds.
struct ExitCase {
  const char* room;
  int completions;
  bool online;
  float sinceLastShow;
  bool shown;
};

TEST(RateMeOfferTest, WhichRoomExitsBringTheDialogue) {
  // The second row is the accepted one, and the refused aquarium rows each change a single value
  // of it: completions 2, no network, or 30 s since the last show. Lighthouse is among the offer's
  // rooms, so its refusal comes from the count of 4.
  const ExitCase cases[] = {
      {"aquarium", 2, true, 100, false},   {"aquarium", 3, true, 100, true},
      {"badRoom", 8, true, 100, true},     {"lighthouse", 4, true, 100, false},
      {"aquarium", 3, false, 100, false},  {"aquarium", 3, true, 30, false},
      {"LivingRoom", 3, true, 100, false},  // not among the rooms that bring it
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " after " + std::to_string(c.completions));
    // A new world for each row keeps a dialogue shown by one row from being visible in the next.
    World world(Phone());
    world.RunFor(0.1);
    RateMeOffer offer;
    C_Start::countMiniGame() = c.completions;
    engine::Application::SetInternetReachability(
        c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                 : engine::NetworkReachability::NotReachable);
    // The clock stands near 0.1 s, so 100 gives a time of about -99.9. Against the 65 s interval,
    // 100 s is enough and 30 s is not.
    offer.last_show_time = engine::Time::time() - c.sinceLastShow;
    // Holds for the refused rows too, so their refusal cannot come from an empty offer.
    EXPECT_FALSE(offer.IsEmpty());
    EXPECT_EQ(offer.TryShow(c.room, "startScreen_Menu") != Kedo::OfferReply::Skipped, c.shown);
    EXPECT_EQ(RateMeModule::IsVisible(), c.shown);
  }
}

TEST(RateMeOfferTest, TheMenuLineNamesTheRoomsOrSaysTheOfferIsOff) {
  {
    World world(Phone());
    std::string info;
    Kedo::AddRateMeInfoToHiddenMenu(info);
    // The names are sorted with capitals first, and LivingRoom is absent, in line with its refused
    // row above. A change to the rooms or the interval has to be repeated here.
    EXPECT_EQ(info,
              "Rate Me after: <b>GiraffBoyRoom GiraffGirlRoom GiraffParentsRoom aquarium badRoom "
              "badRoomParents badRoomRebbeca badRoomRebbecaParents lighthouse </b>scenes. With "
              "interval: <b>65</b> sec\n");
  }
  {
    World world;  // the desktop: the offer is empty
    std::string info;
    Kedo::AddRateMeInfoToHiddenMenu(info);
    EXPECT_EQ(info, "Rate Me is <b>disabled!</b>\n");
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Runs frames until `done` holds: the simulated plug-ins answer on the wall clock.
bool RunUntilWall(engine::testing::World& world, const std::function<bool()>& done) {
  // The limit is real time, since simulated seconds pass at the speed of the frames and say
  // nothing about how long the plug-ins have had.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    world.RunFrames(1);
    // The short sleep gives the plug-ins real time to answer between frames.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Asked once more, so a condition met by the last frame before the deadline still counts.
  return done();
}

bool InScene(const char* name) {
  return Kedo::SceneLoaderBase::GetCurrentSceneName() == name &&
         !Kedo::SceneLoaderBase::IsLoadingLevel();
}

TEST(RateMeOfferTest, TheJourneyGoesThroughTheDialogueAndEndsInTheHouse) {
  World world(Phone("InitScene"));
  ASSERT_TRUE(RunUntilWall(world, [] { return InScene("MainMenu"); }))
      << Kedo::SceneLoaderBase::GetCurrentSceneName();
  // One second more than the 65 s interval.
  world.RunFor(66.0);  // the offers' pace since the start
  engine::SceneManager::LoadScene("aquarium");
  ASSERT_TRUE(RunUntilWall(world, [] { return InScene("aquarium"); }));
  // Together with the aquarium this is the accepted row of the table above.
  C_Start::countMiniGame() = 3;
  C_Audio::OnReviewFinished();
  ASSERT_TRUE(RunUntilWall(world, [] { return InScene("RateMeScene"); }))
      << Kedo::SceneLoaderBase::GetCurrentSceneName();
  EXPECT_TRUE(RateMeModule::IsVisible());
  // The house is held back as the suspended scene while the dialogue is up, and loads when it
  // closes.
  EXPECT_EQ(Kedo::SceneLoaderBase::GetSuspendedSceneName(), "startScreen_Menu");
  RateMeModule::OnRateStarClicked(false, 0);
  RateMeModule::OnDialogClosed();
  ASSERT_TRUE(RunUntilWall(world, [] { return InScene("startScreen_Menu"); }))
      << Kedo::SceneLoaderBase::GetCurrentSceneName();
  EXPECT_FALSE(RateMeModule::IsVisible());
  EXPECT_EQ(RateMeModule::countOfCloseDialog(), 1);
  EXPECT_EQ(Kedo::SceneLoaderBase::GetSuspendedSceneName(), "");
  // The dialogue's own scene is not recorded as the previous one; the room still is.
  EXPECT_EQ(Kedo::SceneLoaderBase::GetPreviousSceneName(), "aquarium");
}

}  // namespace
}  // namespace game
