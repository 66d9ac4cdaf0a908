// The canvas drawn into an off-screen picture: images where they belong, fills, masks, text.
#include <gtest/gtest.h>

#include "engine/render/picture.h"
#include "engine/testing/world.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

bool IsRed(detail::Rgba8 p) { return p.r > 200 && p.g < 50 && p.b < 50; }

TEST(CanvasPictureTest, ImagesFillsMasksAndText) {
  testing::World world;
  Canvas* canvas = uitest::MakeCanvas();
  // A red panel in the lower-left corner, 100x50.
  RectTransform* panel =
      uitest::MakeRect("Panel", canvas->transform(), {0, 0}, {0, 0}, {50, 25}, {100, 50});
  panel->gameObject()->AddComponent<Image>()->SetColor(Color(1, 0, 0, 1));
  // A bar filled to 30 % from the left, 200 wide at (400..600, 100..120).
  RectTransform* barRect =
      uitest::MakeRect("Bar", canvas->transform(), {0, 0}, {0, 0}, {500, 110}, {200, 20});
  auto* bar = barRect->gameObject()->AddComponent<Image>();
  bar->SetColor(Color(1, 0, 0, 1));
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.3f);
  // A radial fill of a half: 64x64 at (800..864, 100..164), from the bottom, clockwise.
  RectTransform* dialRect =
      uitest::MakeRect("Dial", canvas->transform(), {0, 0}, {0, 0}, {832, 132}, {64, 64});
  auto* dial = dialRect->gameObject()->AddComponent<Image>();
  dial->SetColor(Color(1, 0, 0, 1));
  dial->SetType(Image::Type::Filled);
  dial->SetFillAmount(0.5f);
  // A masked view (300..400, 300..400) with a red child that sticks out to the right.
  RectTransform* view =
      uitest::MakeRect("View", canvas->transform(), {0, 0}, {0, 0}, {350, 350}, {100, 100});
  view->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 1, 1));
  view->gameObject()->AddComponent<Mask>();
  uitest::MakeImage("Inside", view, {50, 0}, {100, 40})->SetColor(Color(1, 0, 0, 1));
  // A white caption on the top strip.
  RectTransform* caption =
      uitest::MakeRect("Caption", canvas->transform(), {0, 1}, {1, 1}, {0, -40}, {0, 80});
  auto* text = caption->gameObject()->AddComponent<Text>();
  text->SetText("Good night");
  text->SetFontSize(48);
  text->SetColor(Color::white());
  text->SetAlignment(TextAnchor::MiddleCenter);
  world.RunFrames(1);

  const detail::Picture picture = world.Capture();
  ASSERT_FALSE(picture.empty());
  EXPECT_TRUE(IsRed(picture.At(10, 10)));
  EXPECT_TRUE(IsRed(picture.At(95, 45)));
  EXPECT_FALSE(IsRed(picture.At(105, 10)));
  EXPECT_TRUE(IsRed(picture.At(455, 110)));   // within the first 30 %
  EXPECT_FALSE(IsRed(picture.At(470, 110)));  // past it
  EXPECT_TRUE(IsRed(picture.At(812, 110)));   // clockwise from the bottom: the left half
  EXPECT_FALSE(IsRed(picture.At(852, 110)));
  EXPECT_TRUE(IsRed(picture.At(390, 350)));   // the child inside the mask
  EXPECT_FALSE(IsRed(picture.At(420, 350)));  // cut off outside it
  int bright = 0;
  for (int x = 400; x < 880; ++x) {
    for (int y = 650; y < 710; ++y) {
      const detail::Rgba8 p = picture.At(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
    }
  }
  EXPECT_GT(bright, 200) << "the caption was not drawn";
}

}  // namespace
}  // namespace engine
