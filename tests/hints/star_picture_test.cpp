// The star as drawn in a fixture room: warm light on its target while it shows, the night again
// once it hides, and a twinkle that swells softly without ever flashing. Set
// NIGHTLIGHT_TEST_PICTURES to a folder to get the picture (room_star.png) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/rooms/c_game3_bad_room.h"
#include "hints/rooms/game3_hints.h"
#include "platform/rendering.h"
#include "tests/hints/hints_fixture.h"

namespace game::testing {
namespace {

using engine::detail::Rgba8;
using engine::testing::World;

engine::Camera* NightCamera() {
  engine::Camera* camera = engine::Camera::main();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0x0E / 255.0f, 0x13 / 255.0f, 0x30 / 255.0f, 1.0f));
  return camera;
}

TEST(StarPictureTest, TheStarGlowsWarmOnItsTargetWhileItShowsAndTwinklesSoftly) {
  World world;
  FixtureRoomScene<Game3HintsController, Game3EventsHintsController> room(
      C_Game3_BadRoom::OnClickMurra(), {GameItem::peppa});
  engine::Camera* camera = NightCamera();
  world.RunFor(4.3);
  ASSERT_TRUE(room.StarShown());
  const engine::detail::Picture shown = world.Capture();
  const engine::Vector3 at = camera->WorldToScreenPoint(kStarTarget);
  const Rgba8 face = shown.At(static_cast<int>(at.x), static_cast<int>(at.y) + 20);
  EXPECT_GT(face.r, 200) << "moonlight yellow on the target";
  EXPECT_GT(face.g, 180);
  EXPECT_GT(face.r, face.b + 40);
  const Rgba8 far = shown.At(static_cast<int>(at.x) + 300, static_cast<int>(at.y));
  EXPECT_LT(far.r, 60) << "the night around it";
  if (const char* dir = std::getenv("NIGHTLIGHT_TEST_PICTURES")) {
    std::filesystem::create_directories(dir);
    shown.SavePng(std::string(dir) + "/room_star.png");
  }

  // The twinkle: size and light swell and settle within a tenth, a little each frame.
  auto* sprite = room.star->GetComponent<engine::SpriteRenderer>();
  float lowest = 2, highest = 0, lowestAlpha = 2, biggestStep = 0;
  float last = room.star->transform()->localScale().x;
  for (int frame = 0; frame < 90; ++frame) {
    world.RunFrames(1);
    const float scale = room.star->transform()->localScale().x;
    lowest = std::min(lowest, scale);
    highest = std::max(highest, scale);
    lowestAlpha = std::min(lowestAlpha, sprite->color().a);
    biggestStep = std::max(biggestStep, std::abs(scale - last));
    last = scale;
  }
  EXPECT_GE(lowest, 1.0f);
  EXPECT_LE(highest, 1.081f);
  EXPECT_GT(highest - lowest, 0.05f) << "it does swell";
  EXPECT_GE(lowestAlpha, 0.79f) << "never dark";
  EXPECT_LT(biggestStep, 0.01f) << "no jumps";

  world.RunFor(1);  // 2 s after it showed
  ASSERT_FALSE(room.StarShown());
  const Rgba8 gone = world.Capture().At(static_cast<int>(at.x), static_cast<int>(at.y) + 20);
  EXPECT_LT(gone.r, 60) << "hidden again";
}

}  // namespace
}  // namespace game::testing
