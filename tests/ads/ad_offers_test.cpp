// The interstitial offer of scene changes and the one-time revenue-level events.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/offers/interstitial_ads_base_offer.h"
#include "ads/revenue/revenue_level_analytics.h"
#include "ads_test_support.h"
#include "foundation/shared/ads_interop.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "services/remote_config/remote_config.h"
#include "tests/services/services_test_support.h"

namespace Kedo::Ads {
namespace {

using engine::AdType;

// Names the scenes that may be left without an interstitial; the rest of the decision stays in the
// base class.
class ListedOffer : public InterstitialAdsBaseOffer {
 public:
  std::set<std::string> ScenesList() override { return {"None", "MainMenu", "RateMeScene"}; }
};

// InitScene is skipped although ListedOffer does not name it, while startScreen_Menu is not in the
// list and does show an ad. The last two rows leave a scene that passes and take away first the
// loaded ad, then the elapsed interval.
TEST(InterstitialOfferTest, WhichExitsShowAnInterstitial) {
  struct Case {
    const char* leaving;
    bool loaded;
    bool shownBefore;  // an interstitial just closed: inside the interval
    OfferReply reply;
  } cases[] = {
      {"MainMenu", true, false, OfferReply::Skipped},
      {"InitScene", true, false, OfferReply::Skipped},
      {"RateMeScene", true, false, OfferReply::Skipped},
      {"aquarium", true, false, OfferReply::ShowWithAds},
      {"startScreen_Menu", true, false, OfferReply::ShowWithAds},
      {"aquarium", false, false, OfferReply::Skipped},
      {"aquarium", true, true, OfferReply::Skipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.leaving) + (c.loaded ? " loaded" : " not loaded") +
                 (c.shownBefore ? " after one" : ""));
    engine::testing::World world(testing::DeviceWorld());
    engine::AdsSimulation sim = testing::OneNetwork();
    sim.interstitialIntervalSeconds = 5;  // counted from the manager's creation
    if (c.loaded) {
      testing::CreateLoaded(world, sim);
      // CreateLoaded has already run 0.6 seconds, the load delay of 0.5 plus 0.1. With 5 more the
      // clock stands at 5.6, past the interval of 5, so the interval cannot be what refuses the
      // ad.
      world.RunFor(5.0);
    } else {
      testing::OnDevice();
      engine::AdsSimulator::Set(sim);
      // No time runs in this branch, so the load delay of half a second is still ahead when the
      // offer is tried.
      AdsManager::CreateManager();  // nothing has loaded yet
    }
    if (c.shownBefore) {
      // Stands in for an ad that has just closed: 1 of the 5 seconds goes by, so the loaded ad is
      // still held back.
      engine::AdsSettings::RestartInterstitialInterval();
      world.RunFor(1.0);
    }
    ListedOffer offer;
    EXPECT_EQ(offer.priority(), -300);
    EXPECT_FALSE(offer.OfferScene());
    EXPECT_EQ(offer.TryShow(c.leaving, "Garden"), c.reply);
    // A skipped offer must leave the fullscreen flag down, not just return the right reply.
    EXPECT_EQ(AdsInterop::isFullscreenAdVisible(), c.reply == OfferReply::ShowWithAds);
  }
}

// With an empty list the refusal of InitScene can come only from the base class, and MainMenu,
// refused above because it was listed, is allowed.
TEST(InterstitialOfferTest, WithoutAListOnlyTheStartSceneIsSpared) {
  class Unlisted : public InterstitialAdsBaseOffer {
   public:
    std::set<std::string> ScenesList() override { return {}; }
  } offer;
  EXPECT_FALSE(offer.CanBeShown("InitScene"));
  EXPECT_TRUE(offer.CanBeShown("MainMenu"));
}

// ---- Revenue levels -----------------------------------------------------------------------

struct RevenueWorld {
  // The data folder has to be in the options before the world is built, which is why the
  // constructor's initializer list calls this.
  static engine::testing::WorldOptions Options(const std::string& dataDir) {
    engine::testing::WorldOptions options = testing::DeviceWorld();
    options.dataDir = dataDir;
    return options;
  }
  // Builds a world whose remote config comes from a local file holding `values`, then waits until
  // those values have arrived, so a test can send impressions at once.
  explicit RevenueWorld(const std::string& values,
                        engine::RuntimePlatform platform = engine::RuntimePlatform::Android,
                        const std::string& dataDir = "")
      : world(Options(dataDir)) {
    // Must follow the making of the world, which resets the platform. The platform decides whether
    // depth or lifetime revenue is measured.
    engine::Application::SetPlatform(platform);
    const std::string path = world.MakeTemporaryFolder() + "/values.json";
    std::ofstream(path, std::ios::binary) << values;
    engine::RemoteConfigSettings settings;
    settings.source = path;
    settings.delaySeconds = 0.01;
    engine::RemoteConfigClient::SetSettings(settings);
    // The recorded events are static, so those of an earlier world would otherwise be counted
    // here.
    Kedo::testing::RecordedEvents::events().clear();
    AnalyticsManager::AddOnLogEvent(&Kedo::testing::RecordedEvents::Sink);
    RevenueLevelAnalytics::Init();
    testing::RunUntilReal(
        world, [] { return RemoteConfig::IsUpdated(); }, 5.0);
    world.RunFrames(3);  // the update's callbacks run on the frame after
  }
  // Fills in both possible measures, so a test can show which one counts. The lifetime revenue is
  // also the value written into the event, hence "value:0.25" by default.
  static void Impression(int depth, double lifetime = 0.25) {
    engine::AdImpression meta;
    meta.type = AdType::Interstitial;
    meta.depth = depth;
    meta.lifetimeRevenue = lifetime;
    RevenueLevelAnalytics::Collect(meta);
  }
  static std::vector<std::string>& events() { return Kedo::testing::RecordedEvents::events(); }
  engine::testing::World world;
};

// A settled threshold leaves the list, so equal impressions work downwards. At depth 1 the first
// sends b (1.0), the second a (0.5), and the third finds nothing left that it reaches; depth 2
// then sends c and empties the list.
TEST(RevenueLevelTest, EachImpressionSettlesTheHighestThresholdReached) {
  RevenueWorld w(R"({"KedoAdsDepthLevel":{"a":0.5,"b":1.0,"c":2.0,"text":"x","flag":true}})");
  ASSERT_TRUE(RevenueLevelAnalytics::config());
  ASSERT_EQ(RevenueLevelAnalytics::config()->size(), 3u) << "values that are not numbers drop";
  RevenueWorld::Impression(0);  // below every threshold: nothing, nothing settled
  EXPECT_TRUE(w.events().empty());
  // A measure of 1.5 (the depth is a whole number: 1 reaches a and b).
  RevenueWorld::Impression(1);
  RevenueWorld::Impression(1);
  RevenueWorld::Impression(1);
  EXPECT_EQ(w.events(),
            (std::vector<std::string>{"b value:0.25;currency:USD", "a value:0.25;currency:USD"}));
  RevenueWorld::Impression(2);
  EXPECT_EQ(w.events().back(), "c value:0.25;currency:USD");
  EXPECT_TRUE(RevenueLevelAnalytics::config()->empty());
  // The mark of a sent event is stored under a key that ends in the event's name.
  EXPECT_EQ(engine::Prefs::GetInt("kedoAdsAnalyticb", 0), 1);
}

// Depth 99 would reach all three thresholds, so getting only b and a from a revenue of 1.5 proves
// that depth is ignored. The last impression equals c exactly, which shows that a threshold counts
// as reached at its own value.
TEST(RevenueLevelTest, OnIosTheLifetimeRevenueIsTheMeasure) {
  RevenueWorld w(R"({"KedoAdsRevenueLevel":{"a":0.5,"b":1.0,"c":2.0}})",
                 engine::RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(RevenueLevelAnalytics::GetRevenueLevelKey(), "Revenue");
  RevenueWorld::Impression(99, 1.5);
  RevenueWorld::Impression(99, 1.5);
  RevenueWorld::Impression(99, 1.5);
  EXPECT_EQ(w.events(),
            (std::vector<std::string>{"b value:1.5;currency:USD", "a value:1.5;currency:USD"}));
  RevenueWorld::Impression(99, 2.0);
  EXPECT_EQ(w.events().size(), 3u);
}

// The rows are no entry at all, an array, a plain text, and a valid list under the key that iOS
// reads while the platform is Android. Each must leave no configuration, not an empty one, and an
// impression must then be harmless.
TEST(RevenueLevelTest, AMissingOrWrongListKeepsNoConfiguration) {
  for (const char* values :
       {R"({})", R"({"KedoAdsDepthLevel":[1,2]})", R"({"KedoAdsDepthLevel":"a"})",
        R"({"KedoAdsRevenueLevel":{"a":1}})"}) {
    SCOPED_TRACE(values);
    RevenueWorld w(values);
    EXPECT_FALSE(RevenueLevelAnalytics::config());
    RevenueWorld::Impression(5);
    EXPECT_TRUE(w.events().empty());
  }
}

TEST(RevenueLevelTest, EachEventIsSentOncePerInstallation) {
  const std::string values = R"({"KedoAdsDepthLevel":{"first":1}})";
  // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
  char folder[] = "/tmp/nightlight-revenue-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string dataDir = folder;
  {
    // The inner block ends the first world before the second opens the same data folder, as a
    // restart of the app would.
    RevenueWorld w(values, engine::RuntimePlatform::Android, dataDir);
    RevenueWorld::Impression(1);
    EXPECT_EQ(w.events().size(), 1u);
    // Puts the mark of the sent event into the data folder, where the second world finds it.
    engine::Prefs::Save();
  }
  RevenueWorld again(values, engine::RuntimePlatform::Android, dataDir);
  ASSERT_TRUE(RevenueLevelAnalytics::config());
  // Depth 3 reaches the threshold of 1 again; the stored mark stops the event, yet the threshold
  // is still taken off the list.
  RevenueWorld::Impression(3);
  EXPECT_TRUE(again.events().empty());
  EXPECT_TRUE(RevenueLevelAnalytics::config()->empty()) << "settled, though not sent again";
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace Kedo::Ads
