// The showcase scene: sprites from SVG, panels, buttons, a toggle, a scroll view and captions in
// six scripts, drawn off-screen. The picture is written to showcase.png in NIGHTLIGHT_PICTURES_DIR
// (or the world's temporary folder) for a person to look at; the test checks the pixels that
// show each part is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/testing/world.h"
#include "platform/objects.h"
#include "tests/engine/render/render_helpers.h"

namespace engine {
namespace {

using detail::Rgba8;

int Brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3; }

// How many pixels in the box (origin bottom left) are much brighter than `than`.
int BrightPixels(const detail::Picture& picture, int x0, int y0, int x1, int y1, int than) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += Brightness(picture.At(x, y)) > than ? 1 : 0;
  }
  return count;
}

TEST(ShowcaseTest, TheShowcaseSceneDrawsItsSpritesPanelsControlsAndCaptions) {
  testing::WorldOptions options;
  options.sceneName = "Showcase";
  options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/showcase";
  testing::World world(options);
  world.RunFrames(3);
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
  const char* folder = std::getenv("NIGHTLIGHT_PICTURES_DIR");
  ASSERT_TRUE(world.Screenshot((folder ? std::string(folder) : world.MakeTemporaryFolder()) +
                               "/showcase.png"));
  const detail::Picture picture = world.Capture();

  const Rgba8 sky{0x1B, 0x1F, 0x4A, 255};
  EXPECT_EQ(picture.At(620, 690), sky) << "the night sky between the stars";
  const Rgba8 moon = picture.At(470, 615);
  EXPECT_GT(moon.r, 200) << "the moon";
  EXPECT_GT(moon.g, 180);
  const Rgba8 window = picture.At(640 + 90 - 70, 360 - 130 - 5);
  EXPECT_GT(window.r, 200) << "the lit window of the house";
  EXPECT_GT(BrightPixels(picture, 1100, 600, 1250, 650, 200), 30) << "the title on the panel";
  EXPECT_GT(BrightPixels(picture, 100, 160, 360, 560, 160), 200) << "captions in the scroll view";
  const Rgba8 play = picture.At(1080, 600 - 100 + 20);
  EXPECT_GT(play.b, 150) << "the blue Play button";
}

}  // namespace
}  // namespace engine
