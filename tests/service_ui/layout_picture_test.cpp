// The layout fixture as a player sees it on a notched 19.5:9 phone and on a 4:3 tablet: the
// safe-area frame stays clear of the notch and the rounded corners, the camera fits the screen,
// and the spinner turns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace Kedo {
namespace {

int Brightness(const engine::detail::Rgba8& p) { return p.r + p.g + p.b; }

// The camera's night background, #1B1F4A.
bool IsBackground(const engine::detail::Rgba8& p) {
  return std::abs(p.r - 0x1B) <= 2 && std::abs(p.g - 0x1F) <= 2 && std::abs(p.b - 0x4A) <= 2;
}

struct Device {
  const char* name;
  int width, height;
  float left, right, bottom;  // safe-area insets in pixels
  float cameraSize;
};

TEST(LayoutPictureTest, TheSafeAreaFrameAndTheCameraFitEveryScreen) {
  const std::vector<Device> devices = {
      {"phone_19.5x9", 2340, 1080, 132, 60, 54, 4.50704f},
      {"tablet_4x3", 2048, 1536, 0, 0, 0, 5.71429f},
  };
  for (const Device& d : devices) {
    SCOPED_TRACE(d.name);
    engine::testing::WorldOptions options;
    options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/layout";
    options.sceneName = "Empty";
    engine::testing::World world(options);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Screen::SetSize(d.width, d.height);
    engine::Screen::SetSafeAreaInsets(d.left, d.right, 0, d.bottom);
    engine::SceneManager::LoadScene("SafeArea");
    world.RunFrames(2);
    EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();

    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_NEAR(engine::Camera::main()->orthographicSize(), d.cameraSize, 1e-4f);

    const engine::detail::Picture picture = world.Capture();
    ASSERT_EQ(picture.width, d.width);
    const int middle = d.height / 2;
    const int leftEdge = static_cast<int>(d.left) + 2;
    const int rightEdge = d.width - static_cast<int>(d.right) - 3;
    // The frame's edges sit exactly at the safe area; inside it the frame is lighter.
    EXPECT_GT(Brightness(picture.At(leftEdge, middle)), 300);
    EXPECT_GT(Brightness(picture.At(rightEdge, middle)), 300);
    if (d.left > 0) {  // under the notch and the rounded corner only the sky shows
      EXPECT_TRUE(IsBackground(picture.At(static_cast<int>(d.left) / 2, middle)));
      EXPECT_TRUE(IsBackground(picture.At(d.width - static_cast<int>(d.right) / 2, middle)));
      EXPECT_FALSE(IsBackground(picture.At(leftEdge + 40, middle)));
    }

    engine::GameObject* spinner = engine::GameObject::Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    const float before = spinner->transform()->localEulerAngles().z;
    world.RunFrames(10);
    const float after = spinner->transform()->localEulerAngles().z;
    EXPECT_NEAR(std::fmod(before - after + 360.0f, 360.0f), 20.0f, 1e-2f);  // 2 degrees a frame

    if (const char* dir = std::getenv("NIGHTLIGHT_TEST_PICTURES")) {
      std::filesystem::create_directories(dir);
      picture.SavePng(std::string(dir) + "/layout_" + d.name + ".png");
    }
  }
}

}  // namespace
}  // namespace Kedo
