// The game's rate-me offer: which room exits it diverts, the journey through the dialogue's
// and the developer menu's line about it.
#include "game/rate_me/rate_me_offer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/world.h"
#include "game/model/c_start.h"
#include "platform/application.h"
#include "platform/time.h"
#include "services/rate_me/rate_me_menu_info.h"
#include "services/rate_me/rate_me_module.h"

namespace game {
namespace {

using engine::testing::World;
using Kedo::RateMeModule;

engine::testing::WorldOptions Phone(std::string scene = "TestScene") {
  engine::testing::WorldOptions options;
  options.platform = engine::RuntimePlatform::Android;
  options.sceneName = std::move(scene);
  return options;
}

struct ExitCase {
  const char* room;
  int completions;
  bool online;
  float sinceLastShow;
  bool shown;
};

TEST(RateMeOfferTest, WhichRoomExitsBringTheDialogue) {
  const ExitCase cases[] = {
      {"aquarium", 2, true, 100, false},         {"aquarium", 3, true, 100, true},
      {"badRoom", 8, true, 100, true},           {"lighthouse", 4, true, 100, false},
      {"aquarium", 3, false, 100, false},        {"aquarium", 3, true, 30, false},
      {"startScreen_Menu", 3, true, 100, false},  // the living room is not a room to leave
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " after " + std::to_string(c.completions));
    World world(Phone());
    world.RunFor(0.1);
    RateMeOffer offer;
    C_Start::countMiniGame() = c.completions;
    engine::Application::SetInternetReachability(
        c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                 : engine::NetworkReachability::NotReachable);
    offer.last_show_time = engine::Time::time() - c.sinceLastShow;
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
