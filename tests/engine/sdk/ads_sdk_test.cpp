// The simulated mediation service: only on a device, loads after its delay, fills by network,
// fails and retries, the interval's two forms, the full-screen view's close button, the house
// ad, the banner's place and taps, impressions kept across runs, callbacks never in the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/clip_samples.h"
#include "engine/sdk/service_config.h"
#include "engine/testing/world.h"
#include "platform/ads.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/exceptions.h"
#include "platform/objects.h"
#include "platform/screen.h"

namespace engine {
namespace {

// Each test adjusts `sim`, calls Make to start a manager with it, and moves time on with Seconds.
// The callbacks append short texts to `events`, so a test can compare what happened and in which
// order as one list.
class AdsSdkTest : public ::testing::Test {
 protected:
  // A fill of 1.0 makes loads succeed and an interval of 0 lets interstitials follow each other
  // freely, so only the tests that change these values meet refusals. The members are built before
  // this runs, so the settings apply to an existing world.
  void SetUp() override {
    Application::SetPlatform(RuntimePlatform::Android);
    sim.networks = {{"Moonbeam", 1.0, 0.01, "mb"}};
    sim.loadDelaySeconds = 0.5;
    sim.retryDelaySeconds = 1.0;
    sim.closeButtonDelaySeconds = 2.0;
    sim.rewardedLengthSeconds = 4.0;
    sim.interstitialIntervalSeconds = 0;
    AdsSettings::SetCallbacksOnMainThread(true);
  }
  // The simulation is set before Initialize, so changes to `sim` have to be made before this call.
  // A test that calls it again keeps adding to the same `events` and clears the list first where
  // it compares the whole of it.
  std::shared_ptr<MediationManager> Make(AdFlags types = AdFlags::Everything) {
    AdsSimulator::Set(sim);
    // With callbacks on the main thread the handlers below can append to `events` without a lock.
    AdsSettings::SetCallbacksOnMainThread(true);
    MediationManagerBuilder builder;
    builder.WithEnabledAdTypes(types);
    auto manager = builder.Initialize();
    manager->OnInterstitialAdOpening +=
        [this](const AdImpression& i) { events.push_back("open " + i.network); };
    manager->OnInterstitialAdClosed += [this] { events.push_back("closed"); };
    manager->OnInterstitialAdFailedToShow +=
        [this](const AdError& e) { events.push_back("failed " + e.message); };
    manager->OnRewardedAdCompleted += [this] { events.push_back("completed"); };
    manager->OnRewardedAdClosed += [this] { events.push_back("rewarded closed"); };
    manager->OnAdFailedToLoad +=
        [this](AdType, const AdError& e) { events.push_back("load failed " + e.message); };
    return manager;
  }
  // Counts 60 frames to a second; adding 0.5 before the cast rounds to the nearest frame, so 0.6 s
  // is 36 frames even if the product falls just short of it.
  void Seconds(double s) { world.RunFrames(static_cast<int>(s * 60 + 0.5)); }

  testing::World world;
  AdsSimulation sim;
  std::vector<std::string> events;
};

// Replaces the Android platform chosen in SetUp. The exception is caught by hand because its text
// is checked as well as its type, and the failed call must leave no manager behind.
TEST_F(AdsSdkTest, OffADeviceTheBuilderFailsWithNotSupported) {
  Application::SetPlatform(RuntimePlatform::LinuxPlayer);
  MediationManagerBuilder builder;
  try {
    builder.Initialize();
    FAIL() << "made a manager on the desktop";
  } catch (const NotSupportedException& e) {
    EXPECT_STREQ(e.what(), "not supported");
  }
  EXPECT_EQ(AdsSimulator::manager(), nullptr);
}

TEST_F(AdsSdkTest, AnInterstitialLoadsShowsAndClosesOnlyAfterItsCloseButton) {
  auto manager = Make();
  world.RunFrames(1);
  EXPECT_FALSE(manager->IsReadyAd(AdType::Interstitial));
  // One frame is well short of the 0.5 s load delay and 0.6 s is past it, so the two readiness
  // checks lie on either side of the load.
  Seconds(0.6);
  ASSERT_TRUE(manager->IsReadyAd(AdType::Interstitial));

  manager->ShowAd(AdType::Interstitial);
  EXPECT_TRUE(events.empty()) << "a callback inside the call that caused it";
  world.RunFrames(1);
  EXPECT_EQ(events, std::vector<std::string>{"open Moonbeam"});
  EXPECT_TRUE(AdsSimulator::isFullscreenShown());
  EXPECT_FALSE(AdsSimulator::isCloseButtonShown());

  const Rect safe = Screen::safeArea();
  const Vector2 closeCorner{safe.x + safe.width - 40, safe.y + safe.height - 40};
  // The ad takes the tap, hence true, but must stay open: the close button appears only 2 s after
  // the ad does.
  EXPECT_TRUE(AdsSimulator::Tap(closeCorner));  // a tap on the ad itself, before the button
  Seconds(2.0);
  ASSERT_TRUE(AdsSimulator::isCloseButtonShown());
  const Rect close = AdsSimulator::closeButtonRect();
  world.TapScreen({close.x + close.width / 2, close.y + close.height / 2});
  world.RunFrames(2);
  EXPECT_FALSE(AdsSimulator::isFullscreenShown());
  EXPECT_EQ(events.back(), "closed");
}

// The full-screen ad's own soft chime is heard although the game's sound is off (it is the ad's,
// not the game's), peaks at most -6 dBFS, and is silent while the service is muted.
TEST_F(AdsSdkTest, AFullscreenAdPlaysItsOwnSoftChimeUnlessTheServiceIsMuted) {
  for (const bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "muted" : "not muted");
    AdsSettings::SetMuteAdSounds(muted);
    auto manager = Make();
    // With the game silenced, whatever the capture holds comes from the ad.
    AudioListener::SetVolume(0.0f);
    Seconds(0.6);
    const std::string path = world.MakeTemporaryFolder() + "/ad.wav";
    // Capturing starts before the ad is shown, so the beginning of the chime is not missed.
    ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
    manager->ShowAd(AdType::Interstitial);
    Seconds(1.5);
    detail::AudioOutput::StopCapture();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto capture = detail::DecodeAudio(bytes, error);
    ASSERT_TRUE(capture) << error;
    // The largest absolute sample over all channels. A peak of 0.5 is 20 x log10(0.5), about -6.02
    // dBFS, which is where the upper limit comes from.
    float peak = 0;
    for (float v : capture->interleaved) peak = std::max(peak, std::abs(v));
    if (muted) {
      EXPECT_EQ(peak, 0.0f);
    } else {
      EXPECT_GT(peak, 0.02f) << "the chime is heard";
      EXPECT_LE(peak, 0.5f) << "at most -6 dBFS";
    }
    const Rect close = AdsSimulator::closeButtonRect();
    // Together with the 1.5 s captured this makes 2.5 s, past the close button's delay of 2 s, so
    // the tap can close the ad before the next pass.
    Seconds(1.0);
    AdsSimulator::Tap({close.x + 1, close.y + 1});
    world.RunFrames(2);
    AudioListener::SetVolume(1.0f);
  }
  // SetUp does not touch this setting, so the test puts it back itself.
  AdsSettings::SetMuteAdSounds(false);
}

// The reward takes 4 s and the close button appears after 2 s. Closing at 4.5 s gives both events,
// the completion first; closing at 2.5 s is possible but earns nothing, so only the closing is
// reported.
TEST_F(AdsSdkTest, RewardedCompletesOnlyAfterItsLength) {
  struct Case {
    double closeAt;
    std::vector<std::string> tail;
  };
  for (const Case& c :
       {Case{4.5, {"completed", "rewarded closed"}}, Case{2.5, {"rewarded closed"}}}) {
    events.clear();
    auto manager = Make();
    Seconds(0.6);
    manager->ShowAd(AdType::Rewarded);
    Seconds(c.closeAt);
    const Rect close = AdsSimulator::closeButtonRect();
    ASSERT_TRUE(AdsSimulator::Tap({close.x + 1, close.y + 1}));
    world.RunFrames(1);
    EXPECT_EQ(events, c.tail) << "closed at " << c.closeAt;
  }
}

TEST_F(AdsSdkTest, BothIntervalFormsRefuseASecondInterstitial) {
  for (IntervalRefusal form : {IntervalRefusal::NotReady, IntervalRefusal::ShowError}) {
    events.clear();
    sim.interstitialIntervalSeconds = 30;
    sim.intervalRefusal = form;
    auto manager = Make();
    // Starts the 30 s interval without showing a first interstitial; the attempt 0.6 s later falls
    // well inside it.
    AdsSettings::RestartInterstitialInterval();
    Seconds(0.6);
    // The ad has loaded in both forms. NotReady hides that from the caller, while ShowError
    // reports the ad as ready and refuses only when it is shown.
    EXPECT_EQ(manager->IsReadyAd(AdType::Interstitial), form == IntervalRefusal::ShowError);
    manager->ShowAd(AdType::Interstitial);
    world.RunFrames(1);
    EXPECT_EQ(events, std::vector<std::string>{
                          form == IntervalRefusal::NotReady
                              ? "failed Ad are not ready to show."
                              : "failed Interval between impressions Ad has not yet passed."});
  }
}

// Only interstitials are enabled, so each failed load adds one event. A load fails after 0.5 s and
// is tried again 1 s later, which puts failures at 0.5 s, 2.0 s and 3.5 s; at 2.2 s the list holds
// exactly two.
TEST_F(AdsSdkTest, LoadFailuresAndNoFillRetryAndTheHouseAdTakesAnEmptyFill) {
  sim.loadFailure = "Network down";
  auto manager = Make(AdFlags::Interstitial);
  Seconds(0.6);
  EXPECT_EQ(events, std::vector<std::string>{"load failed Network down"});
  Seconds(1.6);  // retried after its delay
  EXPECT_EQ(events.size(), 2u);

  events.clear();
  sim.loadFailure.clear();
  // A fill of 0 makes the load end in "No Fill", a different failure from the network error above.
  sim.networks = {{"Owlnet", 0.0, 0.0, ""}};
  manager = Make(AdFlags::Interstitial);
  Seconds(0.6);
  EXPECT_EQ(events, std::vector<std::string>{"load failed No Fill"});
  // The content arrives after the first empty fill, so it is a later attempt, within the next 1.6
  // s, that makes the interstitial ready.
  AdsSettings::SetLastPageAdContent({"Stars", "Our other game", "https://example.org", "", ""});
  Seconds(1.6);
  ASSERT_TRUE(manager->IsReadyAd(AdType::Interstitial));
  manager->ShowAd(AdType::Interstitial);
  // Checked without running a frame: the view is up when ShowAd returns, and only the callbacks
  // wait.
  EXPECT_TRUE(AdsSimulator::isLastPageShown());
}

// The card of a full-screen ad keeps a creative's 3:2 shape on a long phone and on a tablet:
// as large as fits in the middle of the safe area, the view around it the letterbox, for the
// network's interstitial and for the house ad alike.
TEST_F(AdsSdkTest, TheFullscreenCardKeepsItsShapeInsideTheSafeArea) {
  struct Shape {
    const char* name;
    int width, height;
    float left, right, top, bottom;  // safe-area insets
  };
  const Shape shapes[] = {{"19.5:9 phone", 2340, 1080, 132, 60, 0, 54},
                          {"4:3 tablet", 1024, 768, 0, 0, 0, 0}};
  for (const Shape& shape : shapes) {
    for (const bool lastPage : {false, true}) {
      SCOPED_TRACE(std::string(shape.name) + (lastPage ? ", house ad" : ", interstitial"));
      Screen::SetSize(shape.width, shape.height);
      Screen::SetSafeAreaInsets(shape.left, shape.right, shape.top, shape.bottom);
      // No fill for the house ad's pass, so that the network cannot take its place.
      sim.networks = {{"Moonbeam", lastPage ? 0.0 : 1.0, 0.01, "mb"}};
      if (lastPage)
        AdsSettings::SetLastPageAdContent(
            {"Stars", "Our other game", "https://example.org", "", ""});
      auto manager = Make(AdFlags::Interstitial);
      Seconds(lastPage ? 1.6 : 0.6);
      ASSERT_TRUE(manager->IsReadyAd(AdType::Interstitial));
      manager->ShowAd(AdType::Interstitial);
      world.RunFrames(1);
      ASSERT_EQ(AdsSimulator::isLastPageShown(), lastPage);
      GameObject* card = GameObject::Find(lastPage ? "MediationAdsOverlay/LastPageAd/Card"
                                                   : "MediationAdsOverlay/FullscreenAd/Card");
      ASSERT_NE(card, nullptr);
      Vector3 corners[4];
      static_cast<RectTransform*>(card->transform())->GetWorldCorners(corners);
      const Rect safe = Screen::safeArea();
      // Corner 0 is the bottom left and corner 2 the top right, in the same pixels as the safe
      // area, so their differences are the card's size.
      const float width = corners[2].x - corners[0].x;
      const float height = corners[2].y - corners[0].y;
      EXPECT_NEAR(width / height, 1.5f, 1e-3f);
      // One side reaching 70 % is enough, as the fixed shape decides which. The phone's safe area
      // is 2148 x 1026, where a card 718 px high is only 1077 px wide, far below 70 % of the
      // width. On the tablet the width is the side that limits.
      EXPECT_TRUE(width >= safe.width * 0.7f - 0.5f || height >= safe.height * 0.7f - 0.5f)
          << "as large as fits";
      // Equal margins left and right, and below and above, mean that the card is centred in the
      // safe area and not on the whole screen, which differs on the phone with its uneven insets.
      EXPECT_NEAR(corners[0].x - safe.x, safe.x + safe.width - corners[2].x, 0.5f);
      EXPECT_NEAR(corners[0].y - safe.y, safe.y + safe.height - corners[2].y, 0.5f);
      EXPECT_GT(corners[0].x, safe.x);
      EXPECT_GT(corners[0].y, safe.y);

      // Drawn: the card's colour just inside its left edge, the view's just outside, and the
      // view's again in the rounded corner.
      const detail::Picture picture = world.Capture();
      if (const char* folder = std::getenv("NIGHTLIGHT_PICTURES_DIR")) {  // to be looked at
        world.Screenshot(std::string(folder) + "/ad-card-" + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height) + (lastPage ? "-house-ad" : "") + ".png");
      }
      const int midY = static_cast<int>((corners[0].y + corners[2].y) / 2);
      const auto inside = picture.At(static_cast<int>(corners[0].x) + 6, midY);
      const auto outside = picture.At(static_cast<int>(corners[0].x) - 6, midY);
      // Three pixels in from both edges lies inside a square corner, but outside a round one whose
      // radius is more than about 10 px.
      const auto corner =
          picture.At(static_cast<int>(corners[0].x) + 3, static_cast<int>(corners[0].y) + 3);
      // The sum of the three channel differences; asking for more than 15 rules out a mere
      // rounding difference.
      const int apart = std::abs(inside.r - outside.r) + std::abs(inside.g - outside.g) +
                        std::abs(inside.b - outside.b);
      EXPECT_GT(apart, 15) << "the card stands out from the letterbox";
      EXPECT_EQ(corner, outside) << "the corner is round";

      Seconds(2.5);  // the close button's delay
      const Rect close = AdsSimulator::closeButtonRect();
      AdsSimulator::Tap({close.x + 1, close.y + 1});
      world.RunFrames(2);
      // Both views must be gone before the next pass, which looks its card up by the same paths.
      ASSERT_FALSE(GameObject::Find("MediationAdsOverlay/FullscreenAd"));
      ASSERT_FALSE(GameObject::Find("MediationAdsOverlay/LastPageAd"));
      // Takes the house ad away again, so the next shape's interstitial pass starts without one.
      AdsSettings::SetLastPageAdContent({});
    }
  }
}

TEST_F(AdsSdkTest, TheBannerSitsInTheSafeAreaAndCountsImpressionsAcrossRuns) {
  Screen::SetSize(2340, 1080);
  // At 320 dpi a density-independent pixel, 1/160 inch, is 2 px, so the 640 x 100 px checked below
  // are a banner of 320 x 50.
  Screen::SetDpi(320);
  sim.bannerRefreshSeconds = 10;
  auto manager = Make(AdFlags::Banner);
  std::vector<AdImpression> impressions;
  BannerView* view = manager->GetAdView(AdSize::Banner());
  view->OnImpression += [&](const AdImpression& i) { impressions.push_back(i); };
  int clicks = 0;
  view->OnClicked += [&] { ++clicks; };
  // The handlers are attached before the view is activated, so the first impression cannot slip
  // past them.
  view->SetActive(true);
  Seconds(0.6);
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].network, "Moonbeam");
  EXPECT_FALSE(impressions[0].creativeIdentifier.empty());
  const Rect r = view->rectInPixels();
  EXPECT_FLOAT_EQ(r.width, 640);
  EXPECT_FLOAT_EQ(r.height, 100);
  EXPECT_FLOAT_EQ(r.x, (2340 - 640) / 2.0f);
  EXPECT_FLOAT_EQ(r.y, Screen::safeArea().y);
  view->SetPosition(AdPosition::TopRight);
  const Rect top = view->rectInPixels();
  EXPECT_FLOAT_EQ(top.x + top.width, Screen::safeArea().x + Screen::safeArea().width);
  EXPECT_FLOAT_EQ(top.y + top.height, Screen::safeArea().y + Screen::safeArea().height);

  // Aims at the rectangle read after the move, so the click also shows that the banner takes taps
  // at its new place.
  world.TapScreen({top.x + 5, top.y + 5});
  world.RunFrames(2);
  EXPECT_EQ(clicks, 1);
  // Long enough for one refresh at 10 s and too short for a second.
  Seconds(10.1);
  ASSERT_EQ(impressions.size(), 2u);  // the refresh
  // Compared with the first impression instead of fixed numbers, so the check holds whatever
  // totals were there before; 0.01 is the network's revenue from SetUp.
  EXPECT_EQ(impressions[1].depth, impressions[0].depth + 1);
  EXPECT_DOUBLE_EQ(impressions[1].lifetimeRevenue, impressions[0].lifetimeRevenue + 0.01);
}

TEST_F(AdsSdkTest, TheServiceConfigSetsTheSimulation) {
  // Make is not called here, so the values read back come from this text and not from the
  // fixture's `sim`. The "fill" beside the networks belongs to none of them: it causes a warning
  // that names it, while the load succeeds and the other values apply.
  ASSERT_TRUE(detail::ServiceConfig::LoadText(
      R"({"ads": {"networks": [{"name": "Lanternads", "fill": 0.5, "revenue": 0.003}],
                  "loadDelaySeconds": 2, "intervalRefusal": "showError", "consent": "Denied",
                  "shortName": "Zz", "fill": 3}})",
      "test"));
  const AdsSimulation s = AdsSimulator::current();
  ASSERT_EQ(s.networks.size(), 1u);
  EXPECT_EQ(s.networks[0].name, "Lanternads");
  EXPECT_DOUBLE_EQ(s.networks[0].fill, 0.5);
  EXPECT_DOUBLE_EQ(s.loadDelaySeconds, 2);
  EXPECT_EQ(s.intervalRefusal, IntervalRefusal::ShowError);
  EXPECT_EQ(AdsSettings::userConsent(), ConsentStatus::Denied);
  EXPECT_EQ(AdsSettings::shortName(), "Zz");
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "fill"));
}

}  // namespace
}  // namespace engine
