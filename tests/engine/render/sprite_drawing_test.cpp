// Sprites in the picture: where they land, what covers what, turns and mirrors, what is not
// drawn, and how cameras clear and share the screen.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "tests/engine/render/render_helpers.h"

namespace engine {
namespace {

using namespace render_test;

// The camera shows 7.2 units over 720 rows, so a world point (x, y) lands at pixel (640 + 100x,
// 360 + 100y), counted from the bottom left. "Centred" therefore covers 790 to 889 across and 410
// to 509 up, while "Cornered" has its pivot in its own bottom-left corner and so starts at its
// position instead of lying around it.
TEST(SpriteDrawingTest, ASpriteLandsWhereTheCameraSeesIt) {
  testing::World world;
  MakeCamera();
  MakeSprite("Centred", {2, 1, 0}, kRed);  // 100 px square about (840, 460)
  MakeSprite("Cornered", {-3, -2, 0}, kGreen, 50, 100, {0.0f, 0.0f});  // 50x100 px from (340, 160)
  const detail::Picture picture = world.Capture();
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);

  // The probes stay a pixel or two from the edges, on both sides of them, so a sprite shifted by a
  // few pixels fails while the rounding of the edge itself is left untested.
  struct Probe {
    int x, y;
    Rgba8 expected;
  } probes[] = {
      {840, 460, kRed},        {791, 411, kRed},        {888, 508, kRed},
      {788, 460, kBackground}, {892, 460, kBackground}, {840, 512, kBackground},
      {341, 161, kGreen},      {388, 258, kGreen},      {392, 200, kBackground},
      {338, 200, kBackground}, {360, 262, kBackground}, {640, 360, kBackground},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(picture.At(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
}

TEST(SpriteDrawingTest, SortingOrderThenDistanceThenCreationDecideWhatIsOnTop) {
  // A is red and created first, B is green and created second, both on the screen's centre, so the
  // colour there names the winner.
  struct Case {
    int orderA;
    float zA;
    int orderB;
    float zB;
    Rgba8 top;
  } cases[] = {
      {0, 0, 1, 0, kGreen},                        // higher order on top
      {1, 0, 0, 0, kRed},                          // ... whatever the creation order
      {2, -5, 1, 5, kRed},                         // order wins over distance
      {0, 5, 0, 1, kGreen},                        // same order: the nearer one (smaller z) on top
      {0, 1, 0, 5, kRed},   {0, 0, 0, 0, kGreen},  // all equal: the later one on top
  };
  // A new world for each case keeps the sprites of the case before out of the picture.
  for (const Case& c : cases) {
    testing::World world;
    MakeCamera();
    SpriteRenderer* a = MakeSprite("A", {0, 0, c.zA}, kRed);
    SpriteRenderer* b = MakeSprite("B", {0, 0, c.zB}, kGreen);
    a->SetSortingOrder(c.orderA);
    b->SetSortingOrder(c.orderB);
    EXPECT_EQ(world.Capture().At(640, 360), c.top)
        << "A(" << c.orderA << ", z " << c.zA << ") B(" << c.orderB << ", z " << c.zB << ")";
  }
}

// A sprite whose left half is red and right half blue, 200 x 100 pixels, centred at the origin.
SpriteRenderer* MakeTwoToneSprite() {
  // The rows are all alike, so a picture of this sprite shows a left-right mirror but would not
  // show an upside-down one.
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Rgba8 c = x < 100 ? kRed : kBlue;
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  auto* go = GameObject::Create("TwoTone");
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->SetSprite(Sprite::CreateOwning(std::make_unique<Texture2D>(200, 100, std::move(pixels)),
                                           Rect(0, 0, 200, 100), {0.5f, 0.5f}));
  return renderer;
}

// Unturned, the sprite reaches 100 px to each side but only 50 px up and down, so probes 60 px out
// hit it left and right and miss it above and below; a quarter turn swaps the two pairs. A
// positive z angle turns counter-clockwise, which brings the blue right half to the top. The last
// case has a z scale of 0, which leaves its transform without an inverse, and must still draw.
TEST(SpriteDrawingTest, TurnsMirrorsFlipsAndAFlatZScaleAreHonoured) {
  struct Case {
    const char* what;
    Vector3 euler;
    Vector3 scale;
    bool flipX;
    // Probes 60 px left, right, above and below the centre.
    Rgba8 left, right, above, below;
  } cases[] = {
      {"as it is", {0, 0, 0}, {1, 1, 1}, false, kRed, kBlue, kBackground, kBackground},
      {"flipped", {0, 0, 0}, {1, 1, 1}, true, kBlue, kRed, kBackground, kBackground},
      {"mirrored by scale", {0, 0, 0}, {-1, 1, 1}, false, kBlue, kRed, kBackground, kBackground},
      {"both cancel", {0, 0, 0}, {-1, 1, 1}, true, kRed, kBlue, kBackground, kBackground},
      {"turned a quarter left",
       {0, 0, 90},
       {1, 1, 1},
       false,
       kBackground,
       kBackground,
       kBlue,
       kRed},
      {"turned a quarter right",
       {0, 0, -90},
       {1, 1, 1},
       false,
       kBackground,
       kBackground,
       kRed,
       kBlue},
      {"flat on z", {0, 0, 0}, {1, 1, 0}, false, kRed, kBlue, kBackground, kBackground},
  };
  for (const Case& c : cases) {
    testing::World world;
    MakeCamera();
    SpriteRenderer* sprite = MakeTwoToneSprite();
    sprite->transform()->SetEulerAngles(c.euler);
    sprite->transform()->SetLocalScale(c.scale);
    sprite->SetFlipX(c.flipX);
    const detail::Picture picture = world.Capture();
    EXPECT_EQ(picture.At(580, 360), c.left) << c.what << ": left";
    EXPECT_EQ(picture.At(700, 360), c.right) << c.what << ": right";
    EXPECT_EQ(picture.At(640, 420), c.above) << c.what << ": above";
    EXPECT_EQ(picture.At(640, 300), c.below) << c.what << ": below";
  }
}

TEST(SpriteDrawingTest, OnlyEnabledRenderersOfActiveObjectsInTheCullingMaskDraw) {
  testing::World world;
  Camera* camera = MakeCamera();
  SpriteRenderer* disabled = MakeSprite("Disabled", {-4, 0, 0}, kRed);
  disabled->SetEnabled(false);
  MakeSprite("Inactive", {-2, 0, 0}, kRed)->gameObject()->SetActive(false);
  MakeSprite("OtherLayer", {0, 0, 0}, kRed)->gameObject()->SetLayer(5);
  // Clears bit 5 alone, so the objects on other layers still draw.
  camera->SetCullingMask(~(1 << 5));
  SpriteRenderer* destroyed = MakeSprite("Destroyed", {2, 0, 0}, kRed);
  Object::Destroy(destroyed->gameObject());
  MakeSprite("Shown", {4, 0, 0}, kGreen);
  // Destroy is followed by a frame before the picture is taken, so the test does not ask for the
  // object to vanish within the call.
  world.RunFrames(1);

  const detail::Picture picture = world.Capture();
  for (int x : {240, 440, 640, 840}) EXPECT_EQ(picture.At(x, 360), kBackground) << "at x " << x;
  EXPECT_EQ(picture.At(1040, 360), kGreen);

  // Shows that the background seen at x 240 came from the disabled renderer and not from a sprite
  // that lay elsewhere.
  disabled->SetEnabled(true);
  EXPECT_EQ(world.Capture().At(240, 360), kRed) << "enabled again";
}

TEST(SpriteDrawingTest, TintMultipliesTheSpriteAndBlendsByItsAlpha) {
  testing::World world;
  Camera* camera = MakeCamera();
  camera->SetBackgroundColor(Color::black());
  MakeSprite("Tinted", {0, 0, 0}, {255, 255, 255, 255})->SetColor(Color(1.0f, 0.5f, 0.0f, 0.5f));
  const Rgba8 pixel = world.Capture().At(640, 360);
  EXPECT_NEAR(pixel.r, 128, 2);
  EXPECT_NEAR(pixel.g, 64, 2);
  EXPECT_EQ(pixel.b, 0);
}

// The lower depth draws first, so "Right" comes before "Left" although it was created later. Each
// half is 640 px wide and centred on the world's origin, which puts the sprite at x 320 and again
// at x 960.
TEST(SpriteDrawingTest, CamerasDrawByDepthIntoTheirOwnPartOfTheScreen) {
  testing::World world;
  Camera* left = MakeCamera("Left");
  left->SetRect(Rect(0, 0, 0.5f, 1));
  left->SetDepth(1);
  Camera* right = MakeCamera("Right");
  right->SetRect(Rect(0.5f, 0, 0.5f, 1));
  right->SetBackgroundColor(Color(0, 0, 1, 1));
  right->SetDepth(0);
  MakeSprite("Wide", {0, 0, 0}, kGreen, 1200, 50);
  const detail::Picture halves = world.Capture();
  // Each half shows the scene with its own aspect: 12 units across 640 px is the whole half.
  EXPECT_EQ(halves.At(100, 600), kBackground);
  EXPECT_EQ(halves.At(1200, 600), kBlue);
  EXPECT_EQ(halves.At(320, 360), kGreen);
  EXPECT_EQ(halves.At(960, 360), kGreen);

  // A camera that only clears depth draws over what the earlier ones left.
  right->SetRect(Rect(0, 0, 1, 1));
  left->SetRect(Rect(0, 0, 1, 1));
  // With a solid colour this later camera would wipe the green sprite and the blue background,
  // since both cameras now fill the screen. The masks split the layers: only "Left" draws the dot
  // on layer 3.
  left->SetClearFlags(CameraClearFlags::Depth);
  MakeSprite("Dot", {5, 3, 0}, kRed)->gameObject()->SetLayer(3);
  right->SetCullingMask(~(1 << 3));
  left->SetCullingMask(1 << 3);
  const detail::Picture layered = world.Capture();
  EXPECT_EQ(layered.At(1140, 660), kRed) << "drawn by the later camera";
  EXPECT_EQ(layered.At(640, 360), kGreen) << "kept from the earlier one";
  EXPECT_EQ(layered.At(100, 600), kBlue);
}

TEST(SpriteDrawingTest, NoCameraGivesBlackAndPicturesRepeatExactly) {
  testing::World world;
  MakeSprite("Unseen", {0, 0, 0}, kRed);
  // The parentheses keep the macro from splitting its argument at the commas inside the braces.
  EXPECT_EQ(world.Capture().At(640, 360), (Rgba8{0, 0, 0, 255}));

  MakeCamera();
  SpriteRenderer* turned = MakeTwoToneSprite();
  // An odd angle and a partial alpha bring in resampling and blending, where two pictures of an
  // unchanged scene could most easily differ.
  turned->transform()->SetEulerAngles({0, 0, 33});
  turned->SetColor(Color(1, 1, 1, 0.7f));
  const detail::Picture first = world.Capture();
  const detail::Picture second = world.Capture();
  EXPECT_EQ(first.rgba, second.rgba);
}

}  // namespace
}  // namespace engine
