// RectTransform layout: anchors, pivots and size deltas against a parent of known size.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/screen.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A 400 x 200 parent whose lower-left corner is at (0, 0) of its own space.
RectTransform* MakeParent() {
  GameObject* go = GameObject::CreateWithRect("Parent");
  auto* parent = static_cast<RectTransform*>(go->transform());
  parent->SetPivot({0.0f, 0.0f});
  parent->SetSizeDelta({400.0f, 200.0f});
  return parent;
}

TEST(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  testing::World world;
  RectTransform* parent = MakeParent();
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;         // local rectangle
    Vector2 position;  // pivot in the parent's space
  } cases[] = {
      // Centred point anchors: size is the size delta, pivot at the parent's centre.
      {{0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {-50, -25, 100, 50},
       {200, 100}},
      // Stretched over the parent with a 10-unit inset on each side.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {200, 100}},
      // Top edge strip, pivot at its top: anchored position moves it down from the top.
      {{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -30}, {0, 40}, {-200, -40, 400, 40}, {200, 170}},
      // Lower-left corner, pivot lower left.
      {{0, 0}, {0, 0}, {0, 0}, {5, 7}, {30, 20}, {0, 0, 30, 20}, {5, 7}},
      // Right half.
      {{0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 200, 200}, {400, 100}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    RectTransform* rect =
        uitest::MakeRect("Child", parent, c.anchorMin, c.anchorMax, c.anchored, c.sizeDelta);
    rect->SetPivot(c.pivot);
    ExpectRect(rect->rect(), c.rect);
    EXPECT_NEAR(rect->localPosition().x, c.position.x, 1e-3f);
    EXPECT_NEAR(rect->localPosition().y, c.position.y, 1e-3f);
  }
}

TEST(RectTransformTest, ParentResizeMovesChildrenAndSetSizeKeepsAnchors) {
  testing::World world;
  RectTransform* parent = MakeParent();
  RectTransform* strip = uitest::MakeRect("Strip", parent, {0, 1}, {1, 1}, {0, 0}, {0, 40});
  strip->SetPivot({0.5f, 1.0f});
  parent->SetSizeDelta({600.0f, 300.0f});
  EXPECT_NEAR(strip->localPosition().y, 300.0f, 1e-3f);
  EXPECT_NEAR(strip->rect().width, 600.0f, 1e-3f);

  strip->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
  EXPECT_NEAR(strip->rect().width, 100.0f, 1e-3f);
  EXPECT_NEAR(strip->sizeDelta().x, -500.0f, 1e-3f);
  EXPECT_EQ(strip->anchorMin(), Vector2(0, 1));

  strip->SetOffsetMin({10.0f, -40.0f});
  strip->SetOffsetMax({-10.0f, 0.0f});
  ExpectRect(strip->rect(), Rect(-290, -40, 580, 40));
}

TEST(RectTransformTest, MovingThroughPositionMovesTheAnchoredPosition) {
  testing::World world;
  RectTransform* parent = MakeParent();
  RectTransform* rect =
      uitest::MakeRect("Child", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 50});
  rect->SetLocalPosition(rect->localPosition() + Vector3(5.0f, -5.0f, 0.0f));
  EXPECT_EQ(rect->anchoredPosition(), Vector2(15.0f, 15.0f));
  parent->SetSizeDelta({200.0f, 100.0f});  // the move survives the parent's re-layout
  EXPECT_NEAR(rect->localPosition().x, 115.0f, 1e-3f);
  EXPECT_NEAR(rect->localPosition().y, 65.0f, 1e-3f);

  // Re-parenting without keeping the world position keeps the anchored values.
  RectTransform* other = MakeParent();
  other->SetSizeDelta({1000.0f, 1000.0f});
  rect->SetParent(other, false);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(15.0f, 15.0f));
  EXPECT_NEAR(rect->localPosition().x, 515.0f, 1e-3f);
}

TEST(RectTransformTest, SiblingOrderDecidesDrawingAndTapOrder) {
  testing::World world;
  RectTransform* parent = MakeParent();
  RectTransform* a = uitest::MakeRect("A", parent, {0, 0}, {0, 0}, {}, {1, 1});
  RectTransform* b = uitest::MakeRect("B", parent, {0, 0}, {0, 0}, {}, {1, 1});
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  b->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine
