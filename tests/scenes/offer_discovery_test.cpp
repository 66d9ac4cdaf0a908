// Offers found in the game's module when the registry is first needed, the screen-sleep offers,
// and an offer scene shown on top of the current scene by a simulated transition.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/settings/kedo_settings.h"
#include "platform/audio.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "tests/scenes/scenes_test_support.h"
#include "tests/scenes/test_offers.h"

namespace Kedo {
namespace {

// Marked offers are found in every test of this program; they only act while this is on.
bool g_discoveryOn = false;

class DiscoveredOffer : public testing::RoomOffer {
 public:
  DiscoveredOffer() : RoomOffer(20, "OfferRoom", {"MainMenu"}) {}
  bool IsEmpty() override { return !g_discoveryOn || RoomOffer::IsEmpty(); }
};

class BrokenOffer : public testing::RoomOffer {
 public:
  BrokenOffer() : RoomOffer(30, "OfferRoom", {"MainMenu"}) {
    if (g_discoveryOn) throw std::runtime_error("the offer's shelf is missing");
  }
  bool IsEmpty() override { return true; }
};

NL_INITIALIZE_SCENE_OFFER(DiscoveredOffer);
NL_INITIALIZE_SCENE_OFFER(BrokenOffer);

// A marked type that turns out not to be an offer (its factory gives none).
const bool kNotAnOfferMarked = [] {
  engine::MarkedTypes<ISceneOffer>::Register(
      {"custom", "NotAnOffer", "Kedo.NotAnOffer", []() -> std::shared_ptr<ISceneOffer> {
         if (g_discoveryOn) return nullptr;
         return std::make_shared<testing::RoomOffer>(0, std::nullopt, std::set<std::string>{});
       }});
  return true;
}();

struct DiscoveryOn {
  DiscoveryOn() { g_discoveryOn = true; }
  ~DiscoveryOn() { g_discoveryOn = false; }
};

TEST(OfferDiscoveryTest, MarkedOffersOfTheGameModuleAreFoundOnFirstUse) {
  DiscoveryOn on;
  engine::testing::World world(testing::TransitionWorld());
  KedoSettings::settings().scene_loader_debug = true;
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);

  EXPECT_NE(SceneLoaderBase::FindOffer<DiscoveredOffer>(), nullptr);
  EXPECT_EQ(SceneLoaderBase::offers().size(), 1u);
  EXPECT_TRUE(world.log.Contains("Initialize Scene Offers count: 1"));
  EXPECT_TRUE(
      world.log.Contains(engine::LogType::Error, "Offer Kedo.NotAnOffer are not ISceneOffer"));
  EXPECT_TRUE(world.log.Contains("create offer"));
  // The rooms' offer keeps the screen awake for the whole run and so never registers.
  EXPECT_EQ(SceneLoaderBase::FindOffer<SleeplessSceneOffer>(), nullptr);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(SleeplessSceneOffer().slepless_scenes.size(), 10u);
}

// Keeps the screen awake in the listed scenes only.
class NightLightOffer : public SleeplessSceneBaseOffer {
 public:
  std::set<std::string> scenes{"Garden"};
  std::set<std::string> ScenesList() override { return scenes; }
};

TEST(OfferDiscoveryTest, ASleeplessOfferKeepsTheScreenAwakeInItsScenes) {
  engine::testing::World world(testing::TransitionWorld());
  auto offer = std::make_shared<NightLightOffer>();
  struct Case {
    const char* from;
    const char* to;
    int timeout;
  };
  for (const Case& c : {Case{"MainMenu", "Garden", engine::SleepTimeout::NeverSleep},
                        Case{"Garden", "MainMenu", 60}, Case{"MainMenu", "MainMenu", 60}}) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    EXPECT_EQ(offer->TryShow(c.from, c.to), OfferReply::Skipped);
    EXPECT_EQ(engine::Screen::sleepTimeout(), c.timeout);
  }

  // Through real transitions; with its scenes gone it lets the screen sleep and leaves.
  SceneLoaderBase::AddOffer(offer);
  ASSERT_EQ(SceneLoaderBase::offers().size(), 1u);
  SceneLoaderBase::SwitchToScene("Garden", 0.1f);
  ASSERT_TRUE(world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 3.0));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  offer->scenes.clear();
  SceneLoaderBase::CheckAllOffers("Garden", "MainMenu");
  EXPECT_EQ(engine::Screen::sleepTimeout(), 60);
  EXPECT_TRUE(SceneLoaderBase::offers().empty());
}

TEST(OfferDiscoveryTest, AnOfferSceneShowsOnTopUntilTheOfferCompletes) {
  engine::testing::World world(testing::TransitionWorld());
  KedoSettings::settings().scene_loader_debug = true;
  const auto offer =
      testing::Register<testing::RoomOffer>(50, "OfferRoom", std::set<std::string>{"Menu check"});
  int changed = 0;
  SceneLoaderBase::SimulateTransition(
      "Menu check", [&] { ++changed; }, 0.2f);

  ASSERT_TRUE(
      world.RunUntil([] { return SceneLoaderBase::GetCurrentSceneName() == "OfferRoom"; }, 3.0));
  world.RunFor(1.0);
  EXPECT_EQ(offer->shown, 1);
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("MainMenu").isLoaded())
      << "loaded on top, not instead";
  EXPECT_EQ(testing::FadeAlpha(), 0.0f) << "the offer scene is revealed";
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel()) << "the transition waits for the offer";
  EXPECT_EQ(changed, 0);
  auto* listener = engine::GameObject::Find("OfferRoomRoot")->GetComponent<engine::AudioListener>();
  ASSERT_NE(listener, nullptr);
  EXPECT_FALSE(listener->enabled()) << "the scene below keeps the only listener";

  offer->OnComplete();
  EXPECT_TRUE(world.log.Contains("Complete offer"));
  ASSERT_TRUE(world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 3.0));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("OfferRoom").isLoaded());
  EXPECT_EQ(offer->closed, 1);
  world.RunFor(0.5);
  EXPECT_EQ(testing::FadeAlpha(), 0.0f);
}

}  // namespace
}  // namespace Kedo
