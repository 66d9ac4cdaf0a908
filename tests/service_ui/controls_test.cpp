// Centring a control's pivot must not move what it shows, also when the control is scaled:
// buttons and toggles centre theirs when they are made, so that they scale about their middle.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "foundation/controls/rect_transform_utils.h"
#include "platform/objects/game_object.h"
#include "platform/ui.h"

namespace Kedo {
namespace {

engine::Vector3 WorldCentre(const engine::RectTransform* rt) {
  const engine::Vector2 c = rt->rect().center();
  return rt->TransformPoint(engine::Vector3(c.x, c.y, 0.0f));
}

TEST(RectTransformUtilsTest, CenterPivotKeepsAScaledRectangleInPlace) {
  struct Case {
    engine::Vector2 pivot;
    engine::Vector3 scale;
  };
  for (const Case c : {Case{{0.0f, 0.0f}, {1, 1, 1}}, Case{{0.0f, 1.0f}, {2, 0.5f, 1}},
                       Case{{1.0f, 0.25f}, {-1, 3, 1}}}) {
    engine::testing::World world;
    auto* rt = dynamic_cast<engine::RectTransform*>(
        engine::GameObject::CreateWithRect("Button")->transform());
    rt->SetSizeDelta(engine::Vector2(120, 60));
    rt->SetPivot(c.pivot);
    rt->SetLocalScale(c.scale);
    rt->SetAnchoredPosition(engine::Vector2(30, -10));
    const engine::Vector3 before = WorldCentre(rt);

    RectTransformUtils::CenterPivot(rt);
    EXPECT_EQ(rt->pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_TRUE(WorldCentre(rt) == before) << WorldCentre(rt).x << " " << WorldCentre(rt).y;
  }
  RectTransformUtils::CenterPivot(nullptr);  // harmless
}

}  // namespace
}  // namespace Kedo
