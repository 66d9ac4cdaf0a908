// Pictures of the gate, the window in landscape and portrait, and the overlay with its error
// button and open log. They go to $NIGHTLIGHT_PICTURES_DIR when it is set (to be looked at),
// else to a temporary folder; the test checks the colours that must show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "devmenu/access_gate_window.h"
#include "devmenu/hidden_information.h"
#include "devmenu/hidden_window.h"
#include "devmenu/test_helper.h"
#include "engine/render/picture.h"
#include "foundation/bootstrap/service_container.h"
#include "tests/devmenu/devmenu_test_world.h"

namespace Kedo {
namespace {

using namespace engine;

// Drives the menu and the overlay to a known state at fixed screen sizes, saves what is drawn and
// samples a few pixels. Each picture of the gate or window gets its own world, and OpenWindow
// passes through the gate first because the window is built after the code is accepted. The
// handles behind current() are reset while their world still exists.
std::string PicturePath(engine::testing::World& world, const std::string& name) {
  const char* env = std::getenv("NIGHTLIGHT_PICTURES_DIR");
  // A variable that is set but empty counts as unset.
  const std::string dir = env && *env ? std::string(env) : world.MakeTemporaryFolder();
  return dir + "/" + name + ".png";
}

// Each colour channel may differ by at most 7, so an expected 140 accepts 133 to 147; alpha is not
// compared.
bool Near(detail::Rgba8 p, int r, int g, int b) {
  return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8;
}

// Returns void because ASSERT_TRUE leaves the function with a plain return.
void OpenWindow(engine::testing::World& world) {
  HiddenInformation::ShowAccessWindow();
  world.RunFrames(1);
  auto gate = AccessGateWindow::current();
  ASSERT_TRUE(gate);
  gate->passwordInput->SetText(gate->targetValue);
  gate->CheckValidPassword();
  // The window is built over five frames, so seven leave it complete before the capture.
  world.RunFrames(7);
}

TEST(DevmenuPicturesTest, GateAndWindowInBothOrientations) {
  {
    engine::testing::World world(devmenutest::RoomWorld());
    Screen::SetSize(1560, 720);
    HiddenInformation::ShowAccessWindow();
    world.RunFrames(2);
    const detail::Picture gate = world.Capture();
    EXPECT_TRUE(Near(gate.At(20, 20), 140, 57, 57)) << "the menu scene's red-brown camera";
    EXPECT_TRUE(world.Screenshot(PicturePath(world, "gate-1560x720")));
    AccessGateWindow::current().reset();
  }
  const int sizes[][2] = {{1560, 720}, {720, 1560}};
  for (const auto& size : sizes) {
    engine::testing::World world(devmenutest::RoomWorld());
    Screen::SetSize(size[0], size[1]);
    OpenWindow(world);
    const detail::Picture window = world.Capture();
    const detail::Rgba8 p = window.At(size[0] / 2, 5);
    // The check compares channels instead of naming one shade: (30, 80, 85) passes, while (60, 75,
    // 90) fails because green is only 15 above red.
    EXPECT_TRUE(p.g > p.r + 20 && p.b > p.r + 20 && p.g < 140) << "the dark-teal window";
    EXPECT_TRUE(world.Screenshot(
        PicturePath(world, "window-" + std::to_string(size[0]) + "x" + std::to_string(size[1]))));
    HiddenWindow::current().reset();
  }
}

TEST(DevmenuPicturesTest, OverlayWithTheErrorButtonAndTheOpenLog) {
  engine::testing::World world(devmenutest::RoomWorld());
  Screen::SetSize(1560, 720);
  devmenutest::MakeTapArea("Area");
  auto* helper = ServiceContainer::AddComponent<TestHelper>();
  world.RunFrames(2);
  for (int i = 0; i < 40; ++i) {
    Debug::LogError("The lamp in room " + std::to_string(i) + " could not find its switch");
  }
  Debug::LogException(
      std::runtime_error("a long message that wraps past fifty-five characters "
                         "and so counts an extra line in the log"));
  world.RunFor(1.1);
  EXPECT_TRUE(world.Screenshot(PicturePath(world, "overlay-errors-button")));
  const Rect main = helper->mainBtnRect;
  // GUI rectangles count y downwards and taps count it upwards, hence the subtraction from the
  // height. The errors button lies 3 below the main one and is twice as wide, so main.x +
  // main.width is its centre. With yMax 50 and height 40 the centre is at 73, tapped at 720 - 73 =
  // 647.
  world.TapScreen(Vector2(main.x + main.width, static_cast<float>(Screen::height()) -
                                                   (main.yMax() + 3 + main.height / 2)));
  ASSERT_TRUE(helper->openErrorsLog);
  world.RunFrames(1);
  EXPECT_TRUE(world.Screenshot(PicturePath(world, "overlay-errors-log")));
}

}  // namespace
}  // namespace Kedo
