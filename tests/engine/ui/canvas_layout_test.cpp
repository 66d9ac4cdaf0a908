// Canvas placement, the scaler's modes and the layout groups.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/screen.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

TEST(CanvasScalerTest, ScaleWithScreenSizeModes) {
  testing::World world;
  CanvasScaler scaler;
  EXPECT_EQ(scaler.referenceResolution(), Vector2(800.0f, 600.0f));  // the default reference
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The ratios are screen width over 800 and height over 600. Expand takes the smaller and Shrink
  // the larger, so 1280x720 gives 1.2 or 1.6. Match 0 follows the width and 1 the height. The last
  // row blends 4 and 1 on a log scale, sqrt(4 * 1) = 2, where a plain mean would give 2.5.
  struct Case {
    CanvasScaler::ScreenMatchMode mode;
    float match;
    Vector2 screen;
    float factor;
  } cases[] = {
      {CanvasScaler::ScreenMatchMode::Expand,
       0,
       {1600, 600},
       1.0f},  // the smaller ratio: all of 800x600 fits
      {CanvasScaler::ScreenMatchMode::Expand, 0, {1280, 720}, 1.2f},
      {CanvasScaler::ScreenMatchMode::Expand, 0, {400, 1200}, 0.5f},
      {CanvasScaler::ScreenMatchMode::Shrink, 0, {1280, 720}, 1.6f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1600, 600}, 2.0f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {1600, 600}, 1.0f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1600, 1200}, 2.0f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
       0.5f,
       {3200, 600},
       2.0f},  // log blend of 4 and 1
  };
  // One scaler serves all rows, so both settings are made anew each time and no row depends on the
  // one before.
  for (const Case& c : cases) {
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.FactorFor(c.screen), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST(CanvasTest, OverlayCanvasCoversTheScreenInCanvasUnits) {
  testing::World world;
  Canvas* canvas = uitest::MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  // A corner image of the reference size 100x50 in canvas units.
  RectTransform* corner =
      uitest::MakeRect("Corner", canvas->transform(), {1, 1}, {1, 1}, {-50, -25}, {100, 50});
  // The scaler's factor reaches the canvas when a frame runs, so the sizes are read only after it.
  world.RunFrames(1);
  EXPECT_NEAR(canvas->scaleFactor(), 1.2f, 1e-4f);  // 1280x720 over 800x600
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 1280.0f / 1.2f, 1e-2f);
  // World positions below an overlay canvas are screen pixels.
  Vector3 corners[4];
  // Corner 0 is the lower left and corner 2 the upper right. The image hangs in the screen's upper
  // right corner, and its 100 units are 100 * 1.2 = 120 pixels wide.
  corner->GetWorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 1280.0f, 1e-2f);
  EXPECT_NEAR(corners[2].y, 720.0f, 1e-2f);
  EXPECT_NEAR(corners[0].x, 1280.0f - 120.0f, 1e-2f);

  // The new size equals the reference resolution, so the factor must fall to 1 at the next frame
  // and the image must follow the corner.
  Screen::SetSize(800, 600);
  world.RunFrames(1);
  EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-4f);
  corner->GetWorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 800.0f, 1e-2f);
}

TEST(LayoutGroupTest, HorizontalAndVerticalGroupsPlaceChildren) {
  testing::World world;
  Canvas* canvas = uitest::MakeCanvas();
  // Horizontal: 320 wide, padding 5, spacing 10, three children sharing the width.
  RectTransform* row =
      uitest::MakeRect("Row", canvas->transform(), {0, 0}, {0, 0}, {160, 30}, {320, 60});
  auto* horizontal = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  horizontal->SetSpacing(10);
  horizontal->SetPadding({5, 5, 5, 5});
  RectTransform* cells[3];
  // The cells start at 1x1, so any larger size measured below was set by the group.
  for (auto*& cell : cells) cell = uitest::MakeRect("Cell", row, {}, {}, {}, {1, 1});
  // Vertical without expansion: children keep their own heights, stacked from the top.
  RectTransform* column =
      uitest::MakeRect("Column", canvas->transform(), {0, 0}, {0, 0}, {500, 300}, {100, 200});
  auto* vertical = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  vertical->SetSpacing(4);
  // The third number is the top padding: the first child begins 10 below the column's upper edge.
  vertical->SetPadding({0, 0, 10, 0});
  // With control and expansion off for the height, the children keep their 30 and 50. The width
  // keeps its defaults, which is why a child 20 wide ends up filling all 100.
  vertical->SetChildControlHeight(false);
  vertical->SetChildForceExpandHeight(false);
  RectTransform* first = uitest::MakeRect("First", column, {}, {}, {}, {20, 30});
  RectTransform* second = uitest::MakeRect("Second", column, {}, {}, {}, {20, 50});
  world.RunFrames(1);

  // Padding takes 2 * 5 and the two gaps 2 * 10, leaving 290 / 3 = 96.67 for each cell. The row's
  // lower left corner is at the origin, so the cells start at 5, 111.67 and 218.33.
  const float width = (320 - 10 - 2 * 10) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    Vector3 c[4];
    cells[i]->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 5 + i * (width + 10), 1e-3f) << i;
    EXPECT_NEAR(c[2].x - c[0].x, width, 1e-3f) << i;
    EXPECT_NEAR(c[0].y, 5, 1e-3f);
    EXPECT_NEAR(c[2].y, 55, 1e-3f);
  }
  Vector3 a[4], b[4];
  first->GetWorldCorners(a);
  second->GetWorldCorners(b);
  // The column is 200 high around y = 300. Going down from 400, the first child spans 390 to 360
  // and, after the gap of 4, the second spans 356 to 306.
  const float top = 300 + 100;
  EXPECT_NEAR(a[1].y, top - 10, 1e-3f);
  EXPECT_NEAR(a[0].y, top - 40, 1e-3f);
  EXPECT_NEAR(b[1].y, top - 44, 1e-3f);
  EXPECT_NEAR(b[0].y, top - 94, 1e-3f);
  EXPECT_NEAR(a[2].x - a[0].x, 100, 1e-3f);  // width still controlled and expanded
  float min, preferred, flexible;
  // Axis 1 is the vertical one. The preferred size is the padding, both heights and the single
  // gap, 94 in all, and not the 200 the column really has.
  vertical->CalculateSize(1, min, preferred, flexible);
  EXPECT_NEAR(preferred, 10 + 30 + 4 + 50, 1e-3f);
}

}  // namespace
}  // namespace engine
