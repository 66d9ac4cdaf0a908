// What the player sees of a scene change: the screen darkens into the fade's night colour, the
// loading bar shows, and the next scene is revealed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "scenes/loader/scene_loader_base.h"
#include "tests/scenes/test_assets.h"

namespace Kedo {
namespace {

// Adds the three colour channels and ignores alpha, so the range is 0 to 765. The limit of 600
// used below means an average of 200 a channel.
int Brightness(const engine::detail::Rgba8& p) { return p.r + p.g + p.b; }

engine::detail::Rgba8 Centre(const engine::detail::Picture& picture) {
  return picture.At(picture.width / 2, picture.height / 2);
}

TEST(FadePictureTest, ASceneChangeDarkensTheScreenAndRevealsTheNextScene) {
  testing::TestAssets assets;
  testing::FadeAssets(assets);
  engine::testing::World world(assets.World("MainMenu"));
  world.RunFrames(2);
  const engine::detail::Picture menu = world.Capture();
  ASSERT_FALSE(menu.empty());
  const int menuBrightness = Brightness(Centre(menu));
  ASSERT_GT(menuBrightness, 600) << "the menu is a light scene";

  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Garden", 0.5f));
  engine::detail::Picture darkest, halfWay;
  int darkestBrightness = menuBrightness;
  std::vector<int> centre;
  // Runs for at least 100 frames, so the reveal is recorded, and up to 150 while the load still
  // goes on. Capture is the only call here that moves the world forward.
  for (int frame = 0; frame < 150 && (SceneLoaderBase::IsLoadingLevel() || frame < 100); ++frame) {
    engine::detail::Picture picture = world.Capture();
    centre.push_back(Brightness(Centre(picture)));
    // Copied before the branch below may move the picture away; the other order would store a
    // moved-from picture.
    if (frame == 15) halfWay = picture;
    if (centre.back() < darkestBrightness) {
      darkestBrightness = centre.back();
      darkest = std::move(picture);
    }
  }
  ASSERT_FALSE(SceneLoaderBase::IsLoadingLevel());
  const engine::detail::Rgba8 night = Centre(darkest);
  EXPECT_LT(darkestBrightness, 150) << "fully dark: the fade's own colour";
  EXPECT_GT(night.b, night.r) << "a night blue, not black";

  // Darkening goes down step by step, then the reveal climbs back up.
  const auto lowest = std::min_element(centre.begin(), centre.end());
  // min_element gives the first of equal minima, and is_sorted with greater accepts equal
  // neighbours, so the screen may hold a level for some frames but never brighten before its
  // darkest point.
  EXPECT_TRUE(std::is_sorted(centre.begin(), lowest, std::greater<>())) << "darkening";
  // Counts frames strictly between the menu's brightness and the darkest one. A sudden cut would
  // give almost none, and more than ten are required.
  EXPECT_GT(std::count_if(centre.begin(), lowest,
                          [&](int b) { return b < menuBrightness && b > darkestBrightness; }),
            10)
      << "in steps, not at once";
  const engine::detail::Picture garden = world.Capture();
  const engine::detail::Rgba8 revealed = Centre(garden);
  EXPECT_GT(Brightness(revealed), 600) << "the garden is shown again";
  EXPECT_GT(revealed.g, revealed.r) << "and it is the garden, not the menu";

  // Pictures to look at, when asked for.
  if (const char* dir = std::getenv("NIGHTLIGHT_TEST_PICTURES")) {
    std::filesystem::create_directories(dir);
    halfWay.SavePng(std::string(dir) + "/fade_half.png");
    darkest.SavePng(std::string(dir) + "/fade_dark.png");
    garden.SavePng(std::string(dir) + "/fade_revealed.png");
  }
}

}  // namespace
}  // namespace Kedo
