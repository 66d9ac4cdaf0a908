// Ads in the game: interstitials over the transitions of the evening, the rate-me diversion
// taking precedence, and the ads page of the developer menu.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "ads/ads_manager.h"
#include "ads/hidden_menu/hidden_menu_ads_extension.h"
#include "devmenu/access_gate_window.h"
#include "devmenu/hidden_information.h"
#include "devmenu/hidden_window.h"
#include "engine/testing/world.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "foundation/shared/ads_interop.h"
#include "game/interstitial_ads_offer.h"
#include "game/model/c_audio.h"
#include "game/model/c_start.h"
#include "platform/ads.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using engine::AdType;
using engine::testing::World;
using Kedo::Ads::AdsManager;
using Kedo::Ads::HiddenMenuAdsExtension;

// Each world in this file runs as an Android device and differs only in its first scene: InitScene
// for the offer tests, TestScene for the ads page.
engine::testing::WorldOptions Phone(std::string scene) {
  engine::testing::WorldOptions options;
  options.platform = engine::RuntimePlatform::Android;
  options.sceneName = std::move(scene);
  return options;
}

// A single network makes the reported name predictable, and the short times set the waits used
// below: 1.1 s is enough for the close button (1.0 s), 2.2 s for a whole rewarded ad (2.0 s).
// Whoever lengthens a delay here has to lengthen those waits too.
engine::AdsSimulation QuickAds() {
  engine::AdsSimulation sim;
  sim.networks = {{"Moonbeam", 1.0, 0.01, "mb"}};
  sim.loadDelaySeconds = 0.5;
  sim.closeButtonDelaySeconds = 1.0;
  sim.rewardedLengthSeconds = 2.0;
  sim.interstitialIntervalSeconds = 0;
  return sim;
}

// The 30 s limit is counted on the real clock, not in game time, and the short sleep after each
// frame gives real time to work that runs beside the frames. The condition is asked before the
// first frame, so one already met costs none, and once more at the end, so success on the last
// frame still counts.
bool RunUntilWall(World& world, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    world.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

// The name alone is not enough: a transition may still be under way, and input or checks would
// then meet a half-finished change of scene.
bool InScene(const char* name) {
  return Kedo::SceneLoaderBase::GetCurrentSceneName() == name &&
         !Kedo::SceneLoaderBase::IsLoadingLevel();
}

// Aims at the middle of the close button and runs two frames so that the tap is handled before the
// caller looks at the result. It does not wait for the button, so callers first run past the 1.0 s
// close delay.
void TapClose(World& world) {
  const engine::Rect close = engine::AdsSimulator::closeButtonRect();
  world.TapScreen({close.x + close.width / 2, close.y + close.height / 2});
  world.RunFrames(2);
}

TEST(InterstitialAdsOfferTest, TheGamesListSparesTheMenuAndTheDialogue) {
  InterstitialAdsOffer offer;
  for (const char* scene : {"None", "MainMenu", "RateMeScene", "HomeADSBox", "InitScene"})
    EXPECT_FALSE(offer.CanBeShown(scene)) << scene;
  // Scenes outside the spared ones are allowed, including the house itself, startScreen_Menu.
  for (const char* scene : {"aquarium", "startScreen_Menu", "badRoom"})
    EXPECT_TRUE(offer.CanBeShown(scene)) << scene;
}

// Into a room of the evening with the ads manager made and an interstitial loaded.
void ToTheAquarium(World& world) {
  engine::AdsSimulator::Set(QuickAds());
  ASSERT_TRUE(RunUntilWall(world, [] { return InScene("MainMenu"); }));
  EXPECT_FALSE(engine::AdsSimulator::isFullscreenShown()) << "the start shows none";
  world.RunFor(66.0);  // the manager is made 5 s in; the rate-me pace passes
  ASSERT_NE(AdsManager::current(), nullptr);
  engine::SceneManager::LoadScene("aquarium");
  ASSERT_TRUE(RunUntilWall(world, [] { return InScene("aquarium"); }));
  // One second is twice the simulated 0.5 s load delay, which keeps the readiness check below from
  // racing an ad that is still loading.
  world.RunFor(1.0);
  ASSERT_TRUE(AdsManager::IsAdReady(AdType::Interstitial));
}

TEST(InterstitialAdsOfferTest, LeavingARoomWaitsForTheAdThenRevealsTheHouse) {
  World world(Phone("InitScene"));
  ToTheAquarium(world);
  // This counter decides where the same call leads: with 1 the game goes to the house and shows an
  // ad, with 3, in the next test, it goes to RateMeScene.
  C_Start::countMiniGame() = 1;
  C_Audio::OnReviewFinished();
  ASSERT_TRUE(RunUntilWall(world, [] { return engine::AdsSimulator::isFullscreenShown(); }))
      << world.log.Dump();
  // Three seconds go well past the 1.0 s close delay, so a transition still loading afterwards is
  // held by the open ad until it is tapped away.
  world.RunFor(3.0);
  EXPECT_TRUE(Kedo::SceneLoaderBase::IsLoadingLevel()) << "the transition waits for the ad";
  EXPECT_TRUE(Kedo::Ads::AdsInterop::isFullscreenAdVisible());
  EXPECT_TRUE(engine::AdsSimulator::isCloseButtonShown());
  EXPECT_NE(engine::EventSystem::current(), nullptr);
  TapClose(world);
  EXPECT_FALSE(engine::AdsSimulator::isFullscreenShown());
  ASSERT_TRUE(RunUntilWall(world, [] { return InScene("startScreen_Menu"); }))
      << Kedo::SceneLoaderBase::GetCurrentSceneName() << " "
      << Kedo::SceneLoaderBase::IsLoadingLevel() << " "
      << Kedo::Ads::AdsInterop::isFullscreenAdVisible();
  EXPECT_FALSE(engine::AdsSimulator::isFullscreenShown());
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // The part after "mb-" is left open.
  EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Interstitial).rfind("Moonbeam(mb-", 0), 0u);
}

TEST(InterstitialAdsOfferTest, ARateMeDiversionAsksNoInterstitial) {
  World world(Phone("InitScene"));
  ToTheAquarium(world);
  // The ads channel is switched on before the room is left, so the missing "Call Show
  // Interstitial" line is looked for in a log that has ads output enabled.
  Kedo::KedoDebugExtensions::SetEnabled(Kedo::KedoDebug::ADS, true);
  C_Start::countMiniGame() = 3;
  C_Audio::OnReviewFinished();
  ASSERT_TRUE(RunUntilWall(world, [] { return InScene("RateMeScene"); }));
  EXPECT_FALSE(engine::AdsSimulator::isFullscreenShown());
  EXPECT_FALSE(world.log.Contains("Call Show Interstitial"));
}

// ---- The ads page ---------------------------------------------------------------------------

class AdsPageTest : public ::testing::Test {
 protected:
  // Opens the ads page the way a user does, through the access gate. The simulation is set before
  // the manager is created, and the wait follows the creation because the interval counts from
  // there.
  AdsPageTest() : world_(Phone("TestScene")) {
    engine::AdsSimulation sim = QuickAds();
    // A value other than 0 is needed here: the page sets the interval to 0 while open, and only a
    // different starting value shows that closing restores it.
    sim.interstitialIntervalSeconds = 25;
    engine::AdsSimulator::Set(sim);
    AdsManager::CreateManager();
    world_.RunFor(26.0);  // past the interval counted from the manager's creation
    Kedo::HiddenInformation::ShowAccessWindow();
    world_.RunFrames(1);
    auto gate = Kedo::AccessGateWindow::current();
    // The gate's own target value is typed back in, so the fixture holds no password of its own.
    gate->passwordInput->SetText(gate->targetValue);
    gate->CheckValidPassword();
    world_.RunFrames(6);
  }
  // Both windows are held in statics that outlive a test. They are emptied here, in the destructor
  // body, while world_ still exists, since members are destroyed only afterwards.
  ~AdsPageTest() override {
    Kedo::AccessGateWindow::current().reset();
    Kedo::HiddenWindow::current().reset();
  }
  // Valid only while the page is open, because closing the window sets instance to null.
  static HiddenMenuAdsExtension::AdFormat& Format(AdType type) {
    return HiddenMenuAdsExtension::instance->Format(type);
  }
  static std::string Status(AdType type) { return Format(type).adStatus->text(); }
  // Finds the button by its visible caption and invokes its handler directly, so position and
  // covering objects play no part. The first match wins, and a missing caption fails the test.
  void Click(const char* caption) {
    for (auto* button : engine::FindObjectsOfType<engine::Button>()) {
      auto* label = button->GetComponentInChildren<engine::Text>();
      if (label && label->text() == caption) {
        button->onClick().Invoke();
        return;
      }
    }
    FAIL() << "no button " << caption;
  }
  World world_;
};

TEST_F(AdsPageTest, TheEntriesAreRegisteredWithTheirKindsAndPriorities) {
  std::vector<std::string> entries;
  for (const auto& entry : Kedo::HiddenMenuRegistry::Entries()) {
    if (entry.declaringClass != "Kedo::Ads::HiddenMenuAdsExtension") continue;
    entries.push_back(engine::EnumName(entry.attribute.type) + " " +
                      std::to_string(entry.attribute.priority));
  }
  // The comparison keeps the registry's order, which is not sorted by priority: 0, 100, -100, 0.
  EXPECT_EQ(entries, (std::vector<std::string>{"Utility 0", "BuildInfo 100", "GUIBlock -100",
                                               "OnClosed 0"}));
  std::string info;
  HiddenMenuAdsExtension::AddAdsInfo(info);
  // The delay reads 0 although the fixture set 25, because the page is open at this moment.
  EXPECT_EQ(info,
            "Nap: <b>4.2.0</b>|Audience:<b>Children</b>|Inter delay:<b>0</b>|Banner "
            "refresh:<b>30</b>|Consent:<b>Denied</b>\n");
  EXPECT_EQ(info.find("nightlight-"), std::string::npos) << "no unit ids or keys";
}

TEST_F(AdsPageTest, TheIntervalIsZeroWhileOpenAndRestoredOnClose) {
  ASSERT_NE(HiddenMenuAdsExtension::instance, nullptr);
  EXPECT_EQ(engine::AdsSettings::interstitialInterval(), 0);
  EXPECT_EQ(HiddenMenuAdsExtension::instance->interstiitalInterval, 25);
  // The scroll view gives up 17 % of the height to the banner: it starts at 0.17 for a bottom
  // banner and ends at 0.83 for a top one.
  auto* view =
      static_cast<engine::RectTransform*>(HiddenMenuAdsExtension::instance->contentRect->parent());
  EXPECT_FLOAT_EQ(view->anchorMin().y, 0.17f);  // the banner sits at the bottom
  EXPECT_FLOAT_EQ(view->anchorMax().y, 1.0f);
  Kedo::HiddenWindow::current()->CloseWindow();
  EXPECT_EQ(HiddenMenuAdsExtension::instance, nullptr);
  EXPECT_EQ(engine::AdsSettings::interstitialInterval(), 25);
}

// The toggle changes only the vertical half of the position and the buttons only the horizontal
// half, so each must keep the other's choice: TopCenter, TopRight, BottomRight, BottomLeft.
TEST_F(AdsPageTest, TheBannerControlsMoveTheBannerAndTheScrollView) {
  auto* page = HiddenMenuAdsExtension::instance;
  ASSERT_NE(page, nullptr);
  page->bannerDownToggle->SetIsOn(false);
  EXPECT_EQ(AdsManager::GetAdPos(), engine::AdPosition::TopCenter);
  auto* view = static_cast<engine::RectTransform*>(page->contentRect->parent());
  EXPECT_FLOAT_EQ(view->anchorMin().y, 0.0f);
  EXPECT_FLOAT_EQ(view->anchorMax().y, 0.83f);
  Click("Ad Right");
  EXPECT_EQ(AdsManager::GetAdPos(), engine::AdPosition::TopRight);
  page->bannerDownToggle->SetIsOn(true);
  EXPECT_EQ(AdsManager::GetAdPos(), engine::AdPosition::BottomRight);
  Click("Ad Left");
  EXPECT_EQ(AdsManager::GetAdPos(), engine::AdPosition::BottomLeft);
}

TEST_F(AdsPageTest, StatusTextsFollowTheAdsShownFromThePage) {
  EXPECT_EQ(Format(AdType::Interstitial).adReadyInfo->text(), "Ready");
  EXPECT_EQ(Format(AdType::Interstitial).lastAdNetwork->text(),
            "Last Interstitial information not found");
  Click("Interstitial");
  world_.RunFrames(3);
  EXPECT_EQ(Status(AdType::Interstitial), "Visible");
  world_.RunFor(1.1);
  TapClose(world_);
  EXPECT_EQ(Status(AdType::Interstitial), "Completed");
  EXPECT_EQ(Format(AdType::Interstitial)
                .lastAdNetwork->text()
                .rfind("Last Interstitial: Moonbeam(mb-", 0),
            0u);

  world_.RunFor(1.0);
  Click("Rewarded");
  // 2.2 s passes the 2.0 s length, so the ad counts as completed while still open; the reward is
  // reported only after it is closed.
  world_.RunFor(2.2);
  EXPECT_EQ(Status(AdType::Rewarded), "Completed");
  TapClose(world_);
  EXPECT_EQ(Status(AdType::Rewarded), "Reward received");

  world_.RunFor(1.0);
  Click("Rewarded");
  // 1.1 s lies between the close button at 1.0 s and the end at 2.0 s, the only span in which a
  // rewarded ad can be closed early.
  world_.RunFor(1.1);
  TapClose(world_);  // before it completed
  EXPECT_EQ(Status(AdType::Rewarded), "Reward failed");
}

TEST_F(AdsPageTest, TheBannerIsReconsideredASecondAfterClosing) {
  ASSERT_NE(HiddenMenuAdsExtension::instance, nullptr);
  AdsManager::HideSmallBanner();  // the page's switch: overrides the scene's choice
  world_.RunFrames(3);
  ASSERT_FALSE(AdsManager::GetBannerVisible());
  Kedo::HiddenWindow::current()->CloseWindow();
  // The two checks bracket the one-second delay: still hidden at 0.9 s, visible again at 1.2 s.
  world_.RunFor(0.9);
  EXPECT_FALSE(AdsManager::GetBannerVisible());
  world_.RunFor(0.3);
  EXPECT_TRUE(AdsManager::GetBannerVisible()) << "the test scene shows the banner";
}

}  // namespace
}  // namespace game
