// The ads manager: its show checks and their closing callbacks, the rewarded once-lists, the
// creation failures, the interval releasing a waiting transition, switches and stored keys.
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_test_support.h"
#include "foundation/shared/ads_interop.h"
#include "platform/prefs.h"
#include "scenes/loader/scene_loader.h"
#include "scenes/loader/scene_loader_base.h"

namespace Kedo::Ads {
namespace {

using engine::AdType;

// Writes the events of both ad kinds into one list, so a comparison checks their order as well as
// their number. The handlers keep a pointer to the recorder, so it must stay in place while events
// can still be raised.
struct Recorder {
  std::vector<std::string> events;
  void Attach() {
    AdsManager::OnInterstitialShown() += [this] { events.push_back("inter shown"); };
    AdsManager::OnInterstitialClosed() += [this] { events.push_back("inter closed"); };
    AdsManager::OnRewardedShown() += [this] { events.push_back("rewarded shown"); };
    AdsManager::OnRewardedClosed() += [this] { events.push_back("rewarded closed"); };
    AdsManager::OnRewardedComplete() += [this] { events.push_back("rewarded complete"); };
  }
};

// Call it once the close button is shown, because the place to tap is read from the button's
// rectangle. The two frames let the tap and the closing that follows be handled.
void TapClose(engine::testing::World& world) {
  const engine::Rect close = engine::AdsSimulator::closeButtonRect();
  world.TapScreen({close.x + close.width / 2, close.y + close.height / 2});
  world.RunFrames(2);
}

// Code that waits for an ad to close must be released even when no ad could open. So the failed
// call is still followed by a closing event, but after the call has returned, when the caller has
// had time to act on the result.
TEST(AdsManagerTest, BeforeTheManagerAShowFailsAndItsClosingFollowsOnTheNextFrame) {
  engine::testing::World world(testing::DeviceWorld());
  Recorder r;
  r.Attach();
  EXPECT_FALSE(AdsManager::ShowInterstitial());
  EXPECT_TRUE(world.log.Contains("Show Interstitial failed: Ads Manager bridge not created"));
  EXPECT_TRUE(r.events.empty()) << "closed inside the call";
  world.RunFrames(2);
  EXPECT_EQ(r.events, std::vector<std::string>{"inter closed"});

  int fails = 0;
  // The success callback may be null; a rewarded ad that cannot show reports to the second
  // callback, once.
  AdsManager::ShowRewardedAd(nullptr, [&] { ++fails; });
  world.RunFrames(2);
  EXPECT_EQ(fails, 1);
}

// The second call returns true because an ad is already up, and logs an error. It raises no events
// of its own, so the list holds one shown and one closed, both from the first call.
TEST(AdsManagerTest, AnAdAlreadyOnScreenCountsAsHandledWithoutASecondClosing) {
  engine::testing::World world(testing::DeviceWorld());
  testing::CreateLoaded(world);
  Recorder r;
  r.Attach();
  ASSERT_TRUE(AdsManager::ShowInterstitial());
  EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
  EXPECT_TRUE(AdsManager::ShowInterstitial());
  EXPECT_TRUE(world.log.Contains(engine::LogType::Error,
                                 "Show Interstitial failed: Fullscreen Ad already visible"));
  // The close button comes after 2.0 seconds; 2.1 is just past it.
  world.RunFor(2.1);
  TapClose(world);
  EXPECT_EQ(r.events, (std::vector<std::string>{"inter shown", "inter closed"}));
  EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
}

// The simulated ad runs for 4 seconds and can be closed after 2. Closing at about 4.5 earns the
// reward, closing at about 2.5 does not, and an ad that fails to show counts as a failure straight
// away. In each case exactly one of the two callbacks runs, and the fullscreen flag ends down.
TEST(AdsManagerTest, EachRewardedOutcomeSettlesItsCallbacksOnce) {
  struct Case {
    const char* name;
    std::string showFailure;
    double closeAfter;
    int successes, fails;
  };
  for (const Case& c : {Case{"completed", "", 4.5, 1, 0}, Case{"closed early", "", 2.5, 0, 1},
                        Case{"failed to show", "Broken creative", 0, 0, 1}}) {
    engine::testing::World world(testing::DeviceWorld());
    engine::AdsSimulation sim = testing::OneNetwork();
    sim.showFailure = c.showFailure;
    testing::CreateLoaded(world, sim);
    int successes = 0, fails = 0;
    AdsManager::ShowRewardedAd([&] { ++successes; }, [&] { ++fails; });
    world.RunFor(c.closeAfter + 0.05);
    // The ad that failed to show has no close button to tap.
    if (engine::AdsSimulator::isFullscreenShown()) TapClose(world);
    world.RunFrames(3);
    EXPECT_EQ(successes, c.successes) << c.name;
    EXPECT_EQ(fails, c.fails) << c.name;
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible()) << c.name;
  }
}

// The first row is a desktop platform, where a warning is logged; the second is a device whose
// service fails to start, which is logged as an exception. Both must end without a manager, and a
// later show must return false.
TEST(AdsManagerTest, CreationFailuresLeaveNoManager) {
  struct Case {
    bool device;
    std::string failure;
    engine::LogType type;
    const char* logged;
  };
  for (const Case& c :
       {Case{false, "", engine::LogType::Warning, "not supported"},
        Case{true, "Missing app key", engine::LogType::Exception, "Initialization"}}) {
    engine::testing::World world(testing::DeviceWorld());
    engine::AdsSimulation sim = testing::OneNetwork();
    sim.initFailure = c.failure;
    engine::AdsSimulator::Set(sim);
    // Chosen after the world is made, which resets the platform. OnDevice is not used here because
    // it would always choose Android.
    engine::Application::SetPlatform(c.device ? engine::RuntimePlatform::Android
                                              : engine::RuntimePlatform::LinuxPlayer);
    AdsManager::CreateManager();
    EXPECT_EQ(AdsManager::current(), nullptr);
    EXPECT_TRUE(world.log.Contains(c.type, c.logged)) << world.log.Dump();
    EXPECT_FALSE(AdsManager::ShowInterstitial());
  }
}

TEST(AdsManagerTest, TheManagerIsMadeFiveSecondsAfterStartWithConsentDenied) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  engine::testing::World world(testing::DeviceWorld());
  // Making the world has reset the platform, so Android is set again before any time runs.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  world.RunFor(4.9);
  EXPECT_EQ(AdsManager::current(), nullptr);
  world.RunFor(0.2);
  ASSERT_NE(AdsManager::current(), nullptr);
  EXPECT_EQ(engine::AdsSettings::userConsent(), engine::ConsentStatus::Denied);
  EXPECT_TRUE(engine::AdsSettings::callbacksOnMainThread());
  EXPECT_TRUE(AdsManager::current()->isAutoShowAdOnReturn());
  EXPECT_EQ(AdsManager::bannerSize(), engine::AdSize::Banner());
}

// The service can refuse an ad inside the interval in two forms, and the transition must go on
// after either. Only 0.6 of the 60 seconds have passed when it starts, so the refusal is certain.
TEST(AdsManagerTest, BothIntervalFormsReleaseAWaitingTransition) {
  for (engine::IntervalRefusal form :
       {engine::IntervalRefusal::NotReady, engine::IntervalRefusal::ShowError}) {
    engine::testing::World world(testing::DeviceWorld());
    engine::AdsSimulation sim = testing::OneNetwork();
    sim.interstitialIntervalSeconds = 60;
    sim.intervalRefusal = form;
    testing::CreateLoaded(world, sim);
    int changed = 0;
    SceneLoader::SimulateTransition([&] { ++changed; }, true, 0.2f);
    ASSERT_TRUE(world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 5.0))
        << "the transition waits for ever";
    // The scene change must happen exactly once, although no ad was shown to close.
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_FALSE(engine::AdsSimulator::isFullscreenShown());
  }
}

// Here the interval is 0, so the ad opens in the middle of the transition and the loading state
// has to last until the tap. The checks at 1.0 and 2.1 seconds lie on either side of the button's
// delay of 2.0.
TEST(AdsManagerTest, ASimulatedTransitionWaitsForTheInterstitialClosedByATap) {
  engine::testing::World world(testing::DeviceWorld());
  testing::CreateLoaded(world);
  int changed = 0;
  SceneLoader::SimulateTransition([&] { ++changed; }, true, 0.2f);
  ASSERT_TRUE(world.RunUntil([] { return engine::AdsSimulator::isFullscreenShown(); }, 3.0));
  EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
  world.RunFor(1.0);
  EXPECT_FALSE(engine::AdsSimulator::isCloseButtonShown());
  world.RunFor(1.1);
  ASSERT_TRUE(engine::AdsSimulator::isCloseButtonShown());
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  TapClose(world);
  ASSERT_TRUE(world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 3.0));
  EXPECT_EQ(changed, 1);
}

// With a creative the stored text is the network's name followed by the creative in brackets;
// without one it is the bare name. Showing an interstitial must leave the entry for rewarded ads
// empty.
TEST(AdsManagerTest, TheLastNetworkIsStoredWithItsCreativeWhenThereIsOne) {
  for (const char* creative : {"mb", ""}) {
    engine::testing::World world(testing::DeviceWorld());
    engine::AdsSimulation sim = testing::OneNetwork();
    sim.networks[0].creative = creative;
    testing::CreateLoaded(world, sim);
    ASSERT_TRUE(AdsManager::ShowInterstitial());
    world.RunFrames(2);
    const std::string stored = engine::Prefs::GetString("LastActiveNetworkInterstitial");
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Interstitial), stored);
    // rfind with position 0 tests how the text begins. What stands between the creative and the
    // closing bracket is left open.
    if (*creative)
      EXPECT_TRUE(stored.rfind("Moonbeam(mb-", 0) == 0 && stored.back() == ')') << stored;
    else
      EXPECT_EQ(stored, "Moonbeam");
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Rewarded), "");
  }
}

// Allowing just the small ads stops interstitials and rewarded ads but keeps the banner, and the
// event still says true. It says false once no type is left, hence the pair true, false.
TEST(AdsManagerTest, AllowedTypesAndTheMuteReachTheService) {
  engine::testing::World world(testing::DeviceWorld());
  testing::CreateLoaded(world);
  std::vector<bool> enabled;
  AdsManager::OnAdsEnabled() += [&](bool on) { enabled.push_back(on); };
  EXPECT_TRUE(AdsManager::IsAdsProcessing(AdType::Interstitial));
  AdsInterop::SetEnabledAds(AdTypeFlags::Small);
  EXPECT_FALSE(AdsManager::IsAdsProcessing(AdType::Interstitial));
  EXPECT_FALSE(AdsManager::IsAdReady(AdType::Rewarded));
  EXPECT_TRUE(AdsManager::IsAdsProcessing(AdType::Banner));
  AdsInterop::SetEnabledAds(AdTypeFlags::None);
  EXPECT_EQ(enabled, (std::vector<bool>{true, false}));

  AdsInterop::SetMuteSounds(true);
  EXPECT_TRUE(engine::AdsSettings::muteAdSounds());
  EXPECT_TRUE(world.log.Contains("Call Mute Sounds Changed to True"));
  // The game's sound switch is the reverse of the mute: sound on means that ads are no longer
  // muted.
  AdsManager::OnGameSoundSwitched(true);
  EXPECT_FALSE(engine::AdsSettings::muteAdSounds());
}

// No show method is called here: the service opens the ad when the app comes back from a pause.
// The flag must follow all the same, and be announced once, without a repeat or a false in
// between.
TEST(AdsManagerTest, AnAdTheServiceOpensOnReturnSetsTheFullscreenFlag) {
  engine::testing::World world(testing::DeviceWorld());
  testing::CreateLoaded(world);
  std::vector<bool> flags;
  AdsInterop::OnFullscreenAdVisibilityChanged() += [&](bool v) { flags.push_back(v); };
  engine::Engine::Current()->PostApplicationPause(true);
  world.RunFrames(1);
  engine::Engine::Current()->PostApplicationPause(false);
  world.RunFrames(3);
  ASSERT_TRUE(engine::AdsSimulator::isFullscreenShown());
  EXPECT_EQ(flags, std::vector<bool>{true});
}

TEST(AdsManagerTest, DeprecatedDelayOperationsAreInert) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // No manager is made, so these answers do not depend on one. The warning is switched off around
  // the test because it calls the deprecated methods on purpose.
  engine::testing::World world(testing::DeviceWorld());
  EXPECT_TRUE(AdsManager::IsInterDelayPassed());
  EXPECT_EQ(AdsManager::GetInterDelayLeft(), 0.0f);
  EXPECT_TRUE(AdsManager::Show(AdType::Banner));
  EXPECT_FALSE(AdsManager::Show(AdType::Interstitial));
  // Both names must lead to the same object.
  EXPECT_EQ(AdsManager::smallBannerLifecycle(), AdsManager::bannerLifecycle());
#pragma GCC diagnostic pop
}

}  // namespace
}  // namespace Kedo::Ads
