// The window shows the picture a headless run draws: the same painter, copied into the
// window's surface. SDL's dummy video driver gives the window a surface in memory, which the
// test reads back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/testing/world.h"
#include "tests/engine/render/render_helpers.h"

namespace engine {
namespace {

using namespace render_test;

testing::WorldOptions ShowcaseScene() {
  testing::WorldOptions options;
  options.sceneName = "Showcase";
  options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/showcase";
  return options;
}

// The showcase (SVG sprites, panels, controls, captions in six scripts) after a few frames.
detail::Picture HeadlessShowcase() {
  testing::World world(ShowcaseScene());
  world.RunFrames(3);
  return world.Capture();
}

// The first pixel of the box (origin bottom left) whose colour differs, as text; empty if none.
// Colours only: the window's surface has no alpha.
std::string FirstDifference(const detail::Picture& a, const detail::Picture& b, int x0, int y0,
                            int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgba8 p = a.At(x, y), q = b.At(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) {
        std::ostringstream out;
        out << "(" << x << ", " << y << "): " << int{p.r} << "," << int{p.g} << "," << int{p.b}
            << " against " << int{q.r} << "," << int{q.g} << "," << int{q.b};
        return out.str();
      }
    }
  }
  return {};
}

TEST(WindowPictureTest, TheWindowShowsThePixelsOfTheHeadlessPicture) {
  const detail::Picture headless = HeadlessShowcase();
  ASSERT_EQ(headless.width, 1280);
  ASSERT_EQ(headless.height, 720);

  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing::World world(ShowcaseScene());
  detail::WindowOptions options;
  options.width = headless.width;
  options.height = headless.height;
  options.allowInvisibleDriver = true;
  std::string error;
  std::unique_ptr<detail::SdlWindow> window = detail::SdlWindow::Open(options, error);
  ASSERT_NE(window, nullptr) << error;
  world.RunFrames(3);
  const detail::Picture read = world.Capture();  // drawn, read, then shown
  const detail::Picture shown = window->ShownPicture();
  window.reset();
  ::unsetenv("SDL_VIDEODRIVER");

  ASSERT_EQ(shown.width, headless.width);
  ASSERT_EQ(shown.height, headless.height);
  EXPECT_EQ(read.rgba, headless.rgba) << "a screenshot of the window is the headless picture";
  // Region by region, so a failure says where: the sky, the sprites, the panels, the captions.
  constexpr int kColumns = 8, kRows = 4;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int x0 = column * headless.width / kColumns,
                x1 = (column + 1) * headless.width / kColumns;
      const int y0 = row * headless.height / kRows, y1 = (row + 1) * headless.height / kRows;
      EXPECT_EQ(FirstDifference(shown, headless, x0, y0, x1, y1), "")
          << "region " << column << ", " << row;
    }
  }
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

TEST(WindowPictureTest, TheWindowRefusesAnInvisibleDriverUnlessAsked) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing::World world;
  std::string error;
  EXPECT_EQ(detail::SdlWindow::Open(detail::WindowOptions(), error), nullptr);
  EXPECT_NE(error.find("'dummy'"), std::string::npos) << error;
  ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace engine
