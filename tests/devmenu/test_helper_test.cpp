// The diagnostics overlay: what counts as an error, frame-rate colours, the time-scale slider,
// dragging, the error log and its event system, counters when added again, scene changes.
#include "devmenu/test_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/input/input_backend.h"
#include "foundation/bootstrap/service_container.h"
#include "foundation/pause/audio_core_bridge.h"
#include "foundation/shared/ads_interop.h"
#include "platform/time.h"
#include "tests/devmenu/devmenu_test_world.h"

namespace Kedo {
namespace {

using namespace engine;

TEST(TestHelperTest, FrameRatesAndTheirColours) {
  struct Case {
    float frameTime;
    int fps;
    const char* text;
  };
  const Case cases[] = {
      {1.0f / 14.5f, 14, "<color=red> FPS: 14</color>"},
      {1.0f / 15.5f, 15, "<color=orange> FPS: 15</color>"},
      {1.0f / 49.5f, 49, "<color=orange> FPS: 49</color>"},
      {1.0f / 50.5f, 50, " FPS: 50"},
      {0.0f, 0, "<color=red> FPS: 0</color>"},
      {std::numeric_limits<float>::infinity(), 0, "<color=red> FPS: 0</color>"},
      {std::numeric_limits<float>::quiet_NaN(), 0, "<color=red> FPS: 0</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameTime);
    EXPECT_EQ(TestHelper::FramesPerSecond(c.frameTime), c.fps);
    EXPECT_EQ(TestHelper::FpsText(c.fps), c.text);
  }
}

TEST(TestHelperTest, SliderStepsOfAHalfUpToThree) {
  const float values[][2] = {{0.0f, 0.0f},  {0.9f, 0.0f}, {1.0f, 0.5f}, {2.7f, 1.0f},
                             {5.99f, 2.5f}, {6.0f, 3.0f}, {9.0f, 3.0f}};
  for (const auto& v : values) EXPECT_FLOAT_EQ(TestHelper::TimeScaleFromSlider(v[0]), v[1]);
}

int bridgeCalls = 0;
void CountBridge(bool on) {
  if (on) ++bridgeCalls;
}

// GUI pixels (y down) to the screen's.
Vector2 At(float x, float guiY) { return Vector2(x, static_cast<float>(Screen::height()) - guiY); }

TEST(TestHelperTest, ErrorsOpenALogThatHoldsTheSceneStillAndCountersRestart) {
  engine::testing::World world(devmenutest::RoomWorld());
  Screen::SetSize(1560, 720);
  devmenutest::MakeTapArea("Area");  // brings an event system
  auto* helper = ServiceContainer::AddComponent<TestHelper>();
  world.RunFrames(1);
  Debug::Log("plain");
  Debug::LogWarning("careful");
  world.RunFrames(1);
  EXPECT_EQ(helper->errorsCount(), 0);
  const int plain = GUI::drawnCount();
  Debug::LogError("lamp broke");
  Debug::LogAssertion("lamp missing");
  Debug::LogException(std::runtime_error("lamp gone"));
  world.RunFrames(1);
  EXPECT_EQ(helper->errorsCount(), 3);
  EXPECT_GT(GUI::drawnCount(), plain) << "the errors button shows";
  EXPECT_NE(helper->errorsList().find("-- lamp broke\n"), std::string::npos);

  // The errors button: 3 below the main button, as high and twice as wide.
  const Rect main = helper->mainBtnRect;
  world.TapScreen(At(main.x + main.width * 1.5f, main.yMax() + 3.0f + main.height / 2));
  ASSERT_TRUE(helper->openErrorsLog);
  EventSystem* events = helper->eventSystem.get();
  ASSERT_NE(events, nullptr);
  EXPECT_FALSE(events->enabled());
  EXPECT_TRUE(world.log.Contains("Font size = "));
  world.TapScreen(At(100, 100));
  EXPECT_FALSE(helper->openErrorsLog);
  EXPECT_TRUE(events->enabled());

  // Full-screen ads are counted as they show.
  Ads::AdsInterop::SetIsFullscreenAdVisible(true);
  Ads::AdsInterop::SetIsFullscreenAdVisible(false);
  EXPECT_EQ(helper->interShownCount, 1);

  // The overlay stays over a scene change; added again, it counts from zero.
  SceneManager::LoadScene("Room");
  world.RunFrames(1);
  ASSERT_EQ(ServiceContainer::gameObject()->GetComponent<TestHelper>(), helper);
  Object::Destroy(helper);
  world.RunFrames(1);
  helper = ServiceContainer::AddComponent<TestHelper>();
  world.RunFrames(1);
  EXPECT_EQ(helper->errorsCount(), 0);
  EXPECT_EQ(helper->interShownCount, 0);
}

TEST(TestHelperTest, TheSliderSetsTheTimeScaleAndSwitchesAudioOnceAndTheButtonDrags) {
  engine::testing::World world(devmenutest::RoomWorld());
  Screen::SetSize(1560, 720);
  bridgeCalls = 0;
  AudioCoreBridge::SetHook(&CountBridge);
  auto* helper = ServiceContainer::AddComponent<TestHelper>();
  world.RunFrames(2);
  const Rect main = helper->mainBtnRect;
  const Rect slider(main.x + 1.1f * main.width, main.y, 3.0f * main.width, main.height);
  // The thumb is at most the slider's height wide; pressing at the far right gives the top.
  world.PressScreen(At(slider.xMax() - 1.0f, slider.center().y));
  EXPECT_FLOAT_EQ(Time::timeScale(), 3.0f);
  detail::InputBackend::PointerMove(0, At(slider.x + 1.0f, slider.center().y));
  world.RunFrames(1);
  world.ReleaseScreen(At(slider.x + 1.0f, slider.center().y));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(bridgeCalls, 1) << "only the first move switches audio";
  Time::SetTimeScale(1.0f);

  // Dragging the main button moves it with the pointer.
  world.PressScreen(At(main.center().x, main.center().y));
  detail::InputBackend::PointerMove(0, At(main.center().x + 200.0f, main.center().y + 100.0f));
  world.RunFrames(1);
  world.ReleaseScreen(At(main.center().x + 200.0f, main.center().y + 100.0f));
  EXPECT_NEAR(helper->mainBtnRect.center().x, main.center().x + 200.0f, 0.01f);
  EXPECT_NEAR(helper->mainBtnRect.center().y, main.center().y + 100.0f, 0.01f);
  EXPECT_FALSE(helper->drag);
  AudioCoreBridge::SetHook(nullptr);
}

}  // namespace
}  // namespace Kedo
