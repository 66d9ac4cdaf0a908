// What advertising shares with the rest of the app: the parent's stored choice of ad types, the
// mute state and the full-screen flag that scene changes and the pause wait on.
#include "foundation/shared/ads_interop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/prefs.h"

namespace Kedo::Ads {
namespace {

// Taken from the class itself, so the tests seed and read the very entry that InitAndGetAd uses.
constexpr const char* kPref = AdsInterop::enabledAdTypesInPrefs;

// Each row seeds the stored number, initialises with the supported types, then checks the return
// value, the enabled set, what is stored afterwards and how often the change event fired.
TEST(AdsInteropTest, TheStoredChoiceDecidesTheAllowedTypes) {
  const AdTypeFlags smallAndFull = AdTypeFlags::Small | AdTypeFlags::Interstitial;
  struct Case {
    const char* name;
    std::optional<int> stored;
    AdTypeFlags supported;
    AdTypeFlags returned;
    AdTypeFlags enabled;
    int storedAfter;  // -1: nothing stored
    int events;
  };
  // With nothing stored the call returns Everything, yet the enabled set is narrowed to the
  // supported types and written back as 3, Small with Interstitial. A stored 0 stays 0 and raises
  // no event. A stored 7 is cut down to the supported Small and Rewarded, rewritten as 5 and
  // announced once.
  const std::vector<Case> cases = {
      {"nothing stored", std::nullopt, smallAndFull, AdTypeFlags::Everything, smallAndFull, 3, 1},
      {"switched off", 0, smallAndFull, AdTypeFlags::None, AdTypeFlags::None, 0, 0},
      {"any other value means all supported", 7, AdTypeFlags::Small | AdTypeFlags::Rewarded,
       AdTypeFlags::Small | AdTypeFlags::Rewarded, AdTypeFlags::Small | AdTypeFlags::Rewarded, 5,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::World world;
    // Seeded before the initialisation that reads it. An absent entry must stay absent, because it
    // gives a different result from a stored 0.
    if (c.stored) engine::Prefs::SetInt(kPref, *c.stored);
    int events = 0;
    // Subscribed before InitAndGetAd so that the event raised during initialisation is counted.
    AdsInterop::OnEnabledAdsChanged() += [&](AdTypeFlags) { ++events; };
    EXPECT_EQ(AdsInterop::InitAndGetAd(c.supported, AdTypeFlags::None), c.returned);
    EXPECT_EQ(AdsInterop::enabledAds(), c.enabled);
    EXPECT_EQ(AdsInterop::supportedAds(), c.supported);
    EXPECT_EQ(engine::Prefs::GetInt(kPref, -1), c.storedAfter);
    EXPECT_EQ(events, c.events);
  }
}

// Two Worlds in turn share one data directory, which stands for closing and reopening the app. The
// process id in the path keeps parallel test runs apart.
TEST(AdsInteropTest, AChangedChoiceIsMaskedAnnouncedAndKeptAcrossARestart) {
  const std::string data =
      (std::filesystem::temp_directory_path() / ("nightlight-ads-" + std::to_string(::getpid())))
          .string();
  std::filesystem::create_directories(data);
  engine::testing::WorldOptions options;
  options.dataDir = data;
  {
    engine::testing::World world(options);
    AdsInterop::InitAndGetAd(AdTypeFlags::Small | AdTypeFlags::Interstitial, AdTypeFlags::None);
    std::vector<AdTypeFlags> changes;
    AdsInterop::OnEnabledAdsChanged() += [&](AdTypeFlags types) { changes.push_back(types); };
    AdsInterop::SetEnabledAds(AdTypeFlags::Everything);  // masked: nothing changes
    // Rewarded is not among the supported types, so only Interstitial is left. It differs from the
    // current pair, which gives the single recorded change.
    AdsInterop::SetEnabledAds(AdTypeFlags::Interstitial | AdTypeFlags::Rewarded);
    EXPECT_EQ(changes, std::vector<AdTypeFlags>{AdTypeFlags::Interstitial});
    world.RunFrames(1);  // saved on the next frame
  }
  {
    engine::testing::World world(options);
    EXPECT_EQ(engine::Prefs::GetInt(kPref, -1), static_cast<int>(AdTypeFlags::Interstitial));
  }
  std::filesystem::remove_all(data);
}

TEST(AdsInteropTest, MuteAndFullScreenEventsAndWhetherMoreAdsMayShow) {
  engine::testing::World world;
  std::vector<bool> mutes;
  std::vector<bool> visibility;
  AdsInterop::OnMuteSoundsChanged() += [&](bool mute) { mutes.push_back(mute); };
  AdsInterop::OnFullscreenAdVisibilityChanged() +=
      [&](bool visible) { visibility.push_back(visible); };
  AdsInterop::SetMuteSounds(false);
  AdsInterop::SetMuteSounds(true);
  AdsInterop::SetMuteSounds(true);
  AdsInterop::SetIsFullscreenAdVisible(false);
  AdsInterop::SetIsFullscreenAdVisible(false);
  EXPECT_EQ(mutes, std::vector<bool>{true}) << "only changes";
  // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
  // two macro arguments.
  EXPECT_EQ(visibility, (std::vector<bool>{false, false})) << "every write";

  // Two conditions are checked one at a time: the platform first, then, on Android, whether any ad
  // type is still enabled.
  EXPECT_FALSE(AdsInterop::AllowAdditionalAd()) << "not on the desktop";
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_TRUE(AdsInterop::AllowAdditionalAd());
  AdsInterop::SetEnabledAds(AdTypeFlags::None);
  EXPECT_FALSE(AdsInterop::AllowAdditionalAd());
}

}  // namespace
}  // namespace Kedo::Ads
