// The finger drawn: a tap on a star under a night sky, written to finger_tap.png in the
// working folder for a person to look at. The test checks that the hand and the glow of its
// fingertip are where the tap is.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/rendering.h"
#include "tests/hints/finger_fixture.h"

namespace Kedo_Tutorials::testing {
namespace {

using engine::Vector3;
using engine::detail::Rgba8;

engine::Camera* MakeCamera() {
  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform()->SetPosition(Vector3(0, 0, -10));
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.6f);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0x1B / 255.0f, 0x1F / 255.0f, 0x4A / 255.0f, 1.0f));
  return camera;
}

engine::Transform* MakeSprite(const char* name, const char* sprite, Vector3 at, float scale) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform()->SetPosition(at);
  object->transform()->SetLocalScale(Vector3(scale, scale, 1));
  object->AddComponent<engine::SpriteRenderer>()->SetSprite(
      engine::Resources::Load<engine::Sprite>(sprite));
  return object->transform();
}

int Brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3; }

TEST(FingerPictureTest, ATapOnAStarShowsTheHandWithItsFingertipGlowingOnTheStar) {
  engine::testing::World world(FingerWorld());
  engine::Camera* camera = MakeCamera();
  MakeSprite("Moon", "Sprites/moon", Vector3(-3.5f, 1.8f, 1), 1.0f);
  engine::Transform* star = MakeSprite("Star", "Sprites/star", Vector3(1, -0.5f, 0), 2.0f);
  FingerManager::Init();
  FingerTutorial tutorial(std::make_shared<Tap>(star, false));
  tutorial.SetLoops(-1);
  tutorial.Play();
  world.RunFor(0.5);  // the finger is down on the star
  ASSERT_TRUE(world.Screenshot("finger_tap.png"));
  const engine::detail::Picture picture = world.Capture();

  const Vector3 tip = camera->WorldToScreenPoint(star->position());
  const int x = static_cast<int>(tip.x), y = static_cast<int>(tip.y);
  const int unit = 100;  // pixels per unit: 720 pixels for 7.2 units
  const Rgba8 palm = picture.At(x + unit * 3 / 10, y - unit * 3 / 4);
  EXPECT_GT(palm.r, 220) << "the cream hand below the fingertip";
  EXPECT_GT(palm.g, 170);
  EXPECT_GT(palm.r, palm.b + 30) << "warm, not white";
  const Rgba8 cuff = picture.At(x + unit / 4, y - unit * 13 / 10);
  EXPECT_GT(cuff.b, cuff.r) << "the blue sleeve at the wrist";
  const Rgba8 glow = picture.At(x - unit * 3 / 10, y + unit / 10);
  const Rgba8 sky = picture.At(x - unit * 3 / 10, y + unit * 15 / 10);
  EXPECT_EQ(sky, (Rgba8{0x1B, 0x1F, 0x4A, 255})) << "the sky away from the finger";
  EXPECT_GT(Brightness(glow), Brightness(sky) + 60) << "the fingertip's glow beside it";
  EXPECT_GT(glow.r, glow.b) << "a warm glow";
}

}  // namespace
}  // namespace Kedo_Tutorials::testing
