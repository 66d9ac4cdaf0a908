// What the player sees of the ads: the banner drawn at its place over the scene, the full-screen
// ad with its close button only after the delay, and the house ad when no network fills. Set
// NIGHTLIGHT_AD_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ads/ads_manager.h"
#include "ads_test_support.h"
#include "platform/screen.h"

namespace Kedo::Ads {
namespace {

void Keep(engine::testing::World& world, const char* name) {
  if (const char* dir = std::getenv("NIGHTLIGHT_AD_PICTURES"))
    world.Screenshot(std::string(dir) + "/" + name + ".png");
}

// The panel's night blue, not the scene's own colours.
bool IsPanel(engine::detail::Rgba8 p) { return p.b > p.r + 25 && p.b > 60 && p.b < 130; }

TEST(AdViewsTest, TheBannerIsDrawnAtTheBottomCentreOfARoom) {
  engine::testing::World world(testing::DeviceWorld("Garden"));
  testing::CreateLoaded(world);
  ASSERT_TRUE(AdsManager::GetBannerVisible());
  const engine::Rect r = AdsManager::bannerView()->rectInPixels();
  const engine::detail::Picture picture = world.Capture();
  Keep(world, "banner-room");
  EXPECT_TRUE(
      IsPanel(picture.At(static_cast<int>(r.x + 12), static_cast<int>(r.y + r.height / 2))));
  EXPECT_FALSE(IsPanel(
      picture.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height + 40))));
}

TEST(AdViewsTest, TheInterstitialShowsItsCloseButtonAfterItsDelay) {
  engine::testing::World world(testing::DeviceWorld("Garden"));
  testing::CreateLoaded(world);
  ASSERT_TRUE(AdsManager::ShowInterstitial());
  world.RunFrames(2);
  Keep(world, "interstitial-before-close");
  EXPECT_FALSE(engine::AdsSimulator::isCloseButtonShown());
  world.RunFor(2.0);
  ASSERT_TRUE(engine::AdsSimulator::isCloseButtonShown());
  const engine::Rect close = engine::AdsSimulator::closeButtonRect();
  const engine::Rect safe = engine::Screen::safeArea();
  EXPECT_LE(close.x + close.width, safe.x + safe.width);
  EXPECT_LE(close.y + close.height, safe.y + safe.height);
  const engine::detail::Picture picture = world.Capture();
  Keep(world, "interstitial-after-close");
  EXPECT_TRUE(IsPanel(
      picture.At(static_cast<int>(close.x + 4), static_cast<int>(close.y + close.height / 2))));
}

TEST(AdViewsTest, WithNoFillTheHouseAdIsShown) {
  engine::testing::World world(testing::DeviceWorld("Garden"));
  engine::AdsSettings::SetLastPageAdContent(
      {"Night Lights", "A calm game for bedtime", "https://example.org/nightlight", "", ""});
  engine::AdsSimulation sim = testing::OneNetwork();
  sim.networks = {{"Owlnet", 0.0, 0.0, ""}};
  testing::CreateLoaded(world, sim);
  ASSERT_TRUE(AdsManager::ShowInterstitial());
  world.RunFrames(2);
  EXPECT_TRUE(engine::AdsSimulator::isLastPageShown());
  EXPECT_EQ(AdsManager::GetInfoLastActiveAd(engine::AdType::Interstitial), "LastPageAd");
  world.RunFor(2.0);
  Keep(world, "house-ad");
}

}  // namespace
}  // namespace Kedo::Ads
