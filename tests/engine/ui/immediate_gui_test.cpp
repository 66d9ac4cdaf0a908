// The immediate-mode GUI: controls answer the frame's pointer during their call, scroll views
// clip and drag, and everything is drawn above the canvases in call order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/input/input_backend.h"
#include "engine/render/picture.h"
#include "engine/testing/world.h"
#include "platform/gui.h"
#include "platform/objects.h"
#include "platform/screen.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

// Runs the test's drawing code in every GUI pass.
class GuiProbe : public Behaviour {
 public:
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};
NL_REGISTER_COMPONENT(GuiProbe, "Tests");

GuiProbe* MakeProbe(std::function<void()> draw) {
  auto* probe = GameObject::Create("Probe")->AddComponent<GuiProbe>();
  probe->draw = std::move(draw);
  return probe;
}

// GUI pixels (y down) to the screen's (y up), for scripted input.
Vector2 ScreenPoint(float x, float guiY) {
  return Vector2(x, static_cast<float>(Screen::height()) - guiY);
}

TEST(ImmediateGuiTest, ButtonsClickOnReleaseOverThemAndTogglesFlip) {
  testing::World world;
  int clicks = 0;
  bool on = false;
  MakeProbe([&] {
    if (GUI::Button(Rect(10, 10, 100, 40), "Go")) ++clicks;
    on = GUI::Toggle(Rect(10, 60, 100, 40), on, "Lamp");
  });
  world.RunFrames(1);
  world.PressScreen(ScreenPoint(50, 30));
  EXPECT_EQ(clicks, 0);  // a press alone is no click
  world.ReleaseScreen(ScreenPoint(50, 30));
  EXPECT_EQ(clicks, 1);
  // Pressed on the button, released away from it: no click.
  world.PressScreen(ScreenPoint(50, 30));
  world.ReleaseScreen(ScreenPoint(500, 300));
  EXPECT_EQ(clicks, 1);
  world.TapScreen(ScreenPoint(50, 80));
  EXPECT_TRUE(on);
  world.TapScreen(ScreenPoint(50, 80));
  EXPECT_FALSE(on);
}

TEST(ImmediateGuiTest, SliderFollowsAHeldPointerWithinItsRange) {
  testing::World world;
  float value = 1.0f;
  MakeProbe([&] { value = GUI::HorizontalSlider(Rect(100, 100, 212, 20), value, 0.0f, 6.0f); });
  world.RunFrames(1);
  world.PressScreen(ScreenPoint(100 + 6 + 100, 110));  // thumb 12 wide: 200 px of travel
  EXPECT_NEAR(value, 3.0f, 1e-4f);
  detail::InputBackend::PointerMove(0, ScreenPoint(900, 110));
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(value, 6.0f);  // clamped
  world.ReleaseScreen(ScreenPoint(900, 110));
  world.TapScreen(ScreenPoint(600, 400));  // elsewhere: unchanged
  EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST(ImmediateGuiTest, ScrollViewsDragClampAndTakeThePressFromTheControlUnder) {
  testing::World world;
  Vector2 scroll;
  int clicks = 0;
  MakeProbe([&] {
    scroll = GUI::BeginScrollView(Rect(0, 0, 300, 200), scroll, Rect(0, 0, 300, 1000));
    if (GUI::Button(Rect(0, 0, 300, 100), "Row")) ++clicks;
    GUI::EndScrollView();
  });
  world.RunFrames(1);
  world.PressScreen(ScreenPoint(150, 150));
  detail::InputBackend::PointerMove(0, ScreenPoint(150, 50));  // up by 100: content follows
  world.RunFrames(1);
  world.ReleaseScreen(ScreenPoint(150, 50));
  EXPECT_FLOAT_EQ(scroll.y, 100.0f);
  EXPECT_EQ(clicks, 0);  // the drag took the press
  // Tapping where the row now shows (it moved up by 100) clicks it; below the view nothing does.
  scroll = Vector2(0, 0);
  world.TapScreen(ScreenPoint(150, 50));
  EXPECT_EQ(clicks, 1);
  // Dragging far past the end stops at the content's height less the view's.
  world.PressScreen(ScreenPoint(150, 190));
  detail::InputBackend::PointerMove(0, ScreenPoint(150, -3000));
  world.RunFrames(1);
  world.ReleaseScreen(ScreenPoint(150, -3000));
  EXPECT_FLOAT_EQ(scroll.y, 800.0f);
}

bool IsRed(detail::Rgba8 p) { return p.r > 200 && p.g < 60 && p.b < 60; }

TEST(ImmediateGuiTest, DrawsAboveEveryCanvasClippedToItsScrollView) {
  testing::World world;
  Canvas* canvas = uitest::MakeCanvas();
  canvas->SetSortingOrder(30000);
  RectTransform* full =
      uitest::MakeRect("Full", canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  full->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 1, 1));
  MakeProbe([&] {
    GUIStyle plate = GUI::skin().button;
    plate.background = Color(1, 0, 0, 1);
    GUI::Button(Rect(0, 0, 100, 100), "", plate);
    GUI::BeginScrollView(Rect(200, 0, 100, 100), Vector2(), Rect(0, 0, 100, 100));
    GUI::Button(Rect(50, 0, 200, 100), "", plate);  // sticks out of the view on the right
    GUI::EndScrollView();
  });
  world.RunFrames(1);
  const detail::Picture picture = world.Capture();
  const int top = Screen::height() - 1;
  EXPECT_TRUE(IsRed(picture.At(50, top - 50)));    // over the canvas
  EXPECT_TRUE(IsRed(picture.At(280, top - 50)));   // inside the view
  EXPECT_FALSE(IsRed(picture.At(320, top - 50)));  // cut off
  EXPECT_FALSE(IsRed(picture.At(50, top - 150)));
}

TEST(ImmediateGuiTest, ATallLabelDrawsOnlyTheLinesInView) {
  testing::World world;
  std::string log;
  for (int i = 0; i < 2000; ++i) log += "-- line " + std::to_string(i) + "\n";
  int drawn = 0;
  float lineHeight = 0.0f;
  MakeProbe([&] {
    lineHeight = GUI::skin().label.lineHeight();
    const float height = lineHeight * 2000.0f;
    GUI::BeginScrollView(Rect(0, 0, 400, 200), Vector2(0, height / 2), Rect(0, 0, 380, height));
    GUI::Label(Rect(0, 0, 380, height), log);
    GUI::EndScrollView();
    drawn = GUI::drawnCount();
  });
  world.RunFrames(1);
  ASSERT_GT(lineHeight, 0.0f);
  EXPECT_GT(drawn, 2);
  EXPECT_LE(drawn, static_cast<int>(200.0f / lineHeight) + 3);
  EXPECT_FALSE(world.Capture().empty());
}

}  // namespace
}  // namespace engine
