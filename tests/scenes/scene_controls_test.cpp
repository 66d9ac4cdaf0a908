// The playroom's scene controls as a child uses them: tapping a door button, pressing back, and
// the loading bar, percentage and strip that follow a transition's progress.
#include <gtest/gtest.h>

#include "foundation/pause/key_listener.h"
#include "foundation/settings/kedo_settings.h"
#include "foundation/shared/analytics_interop.h"
#include "platform/screen.h"
#include "scenes/loader/loading_widgets.h"
#include "scenes/loader/scene_buttons.h"
#include "tests/scenes/scenes_test_support.h"

namespace Kedo {
namespace {

// Plays input into a simulated playroom and compares what the scene loader, the key listener and
// the loading widgets report afterwards. Each case builds its own world, so no scene or transition
// carries over from the one before. RunUntilIdle steps that world until loading ends, for at most
// five seconds. An idle loader satisfies the wait as well, so where a tap or key should start the
// transition, the tests first assert that loading has begun.
bool RunUntilIdle(engine::testing::World& world) {
  return world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 5.0);
}

TEST(SceneControlsTest, TappingAButtonGoesToItsScene) {
  struct Case {
    float x;  // share of the screen's width
    const char* scene;
    int gameMode;
  };
  // The left button names its scene by text (ahead of its enumeration value) and resets the
  // game mode; the right one goes by its enumeration value.
  for (const Case& c : {Case{0.25f, "Garden", 0}, Case{0.75f, "MainMenu", 3}}) {
    SCOPED_TRACE(c.scene);
    engine::testing::World world(testing::TransitionWorld("Playroom"));
    // Starting from 3 makes the reset visible: the left button must bring it to 0, the right one
    // must leave it at 3.
    AnalyticsInterop::SetGameMode(3);
    world.RunFrames(1);
    // The tap lands at half height, a quarter or three quarters of the way across, so the position
    // follows the screen's size.
    world.TapScreen(
        {c.x * static_cast<float>(engine::Screen::width()), engine::Screen::height() / 2.0f});
    ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
    ASSERT_TRUE(RunUntilIdle(world));
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), c.scene);
    EXPECT_EQ(AnalyticsInterop::game_mode(), c.gameMode);
  }
}

TEST(SceneControlsTest, TheBackKeySwitchesSceneButNotDuringATransition) {
  struct Case {
    const char* sceneName;
    const char* scene;
  };
  // With the text name empty the press ends in MainMenu; with "Garden" filled in, the text
  // decides.
  for (const Case& c : {Case{"", "MainMenu"}, Case{"Garden", "Garden"}}) {
    SCOPED_TRACE(c.scene);
    engine::testing::World world(testing::TransitionWorld("Playroom"));
    // The name is set before the first frame is run and before the key is pressed, so the press
    // already sees it.
    engine::GameObject::Find("Back")->GetComponent<SwitchBackToScene>()->sceneName = c.sceneName;
    world.RunFrames(1);
    world.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
    ASSERT_TRUE(RunUntilIdle(world));
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), c.scene);
    EXPECT_EQ(KeyListener::keys_to_check().size(), 1u) << "Escape is watched once";
  }

  engine::testing::World world(testing::TransitionWorld("Playroom"));
  int presses = 0;
  // This listener counts presses independently of the back control. A count of zero therefore
  // shows that the key was withheld from listeners, not merely that no scene change came of it.
  KeyListener::AddOnKeyPressed([&](engine::KeyCode) { ++presses; });
  world.RunFrames(1);
  SceneLoaderBase::SwitchToScene("Garden", 0.5f);
  // Five frames are far fewer than the half-second fade needs, so the key is pressed while the
  // screen is still darkening.
  world.RunFrames(5);
  world.PressKey(engine::KeyCode::Escape);
  EXPECT_EQ(presses, 0);
  // The loader logs this error when a second switch is requested during a transition, so its
  // absence shows that the press never got as far as the loader.
  EXPECT_FALSE(world.log.Contains("There is still a transition to the scene"));
  ASSERT_TRUE(RunUntilIdle(world));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Garden");
  world.PressKey(engine::KeyCode::Escape);
  EXPECT_EQ(presses, 1) << "heard again once the transition is over";
}

// A loading bar, a percentage and a strip kept across scene changes.
struct LoadingWidgets {
  engine::Image* bar;
  engine::Text* percent;
  engine::RectTransform* strip;

  LoadingWidgets() {
    engine::GameObject* root = engine::GameObject::CreateWithRect("Loading");
    // The widgets must survive the change to Garden, since the test goes on reading them through
    // these raw pointers.
    engine::Object::DontDestroyOnLoad(root);
    bar = Child(root, "Bar")->AddComponent<engine::Image>();
    percent = Child(root, "Percent")->AddComponent<engine::Text>();
    strip = static_cast<engine::RectTransform*>(Child(root, "Strip")->transform());
    // Stale values are put in before the loading components are added. The first Expect, made
    // without running a frame, then proves that adding the components resets them to zero and to
    // an empty text.
    strip->SetAnchorMax({0.7f, 0.3f});
    bar->SetFillAmount(0.5f);
    percent->SetText("old");
    bar->gameObject()->AddComponent<LoadingIndicator>();
    percent->gameObject()->AddComponent<LoadingPercent>();
    strip->gameObject()->AddComponent<LoadingProgressRect>();
  }
  static engine::GameObject* Child(engine::GameObject* root, const char* name) {
    engine::GameObject* go = engine::GameObject::CreateWithRect(name);
    go->transform()->SetParent(root->transform(), false);
    return go;
  }
  void Expect(float fill, const char* text) const {
    EXPECT_FLOAT_EQ(bar->fillAmount(), fill);
    EXPECT_EQ(percent->text(), text);
    // The strip shows progress by its right anchor alone; its top anchor must be 1, although it
    // was set up as 0.3.
    EXPECT_FLOAT_EQ(strip->anchorMax().x, fill);
    EXPECT_FLOAT_EQ(strip->anchorMax().y, 1.0f);
  }
};

TEST(SceneControlsTest, LoadingWidgetsFollowTheProgress) {
  engine::testing::World world(testing::TransitionWorld());
  LoadingWidgets widgets;
  widgets.Expect(0.0f, "");

  testing::TransitionProbe probe;
  // Attached before the switch so that the first reported value, 0.01, is not missed.
  probe.Attach();
  SceneLoaderBase::SwitchToScene("Garden", 0.1f);
  ASSERT_TRUE(world.RunUntil([&] { return !probe.progress.empty(); }, 2.0));
  widgets.Expect(0.01f, "1.0%");
  while (SceneLoaderBase::IsLoadingLevel()) {
    world.RunFrames(1);
    // Checked after every frame, so the bar may not lag behind the last reported value, even in
    // the frame where loading ends.
    EXPECT_FLOAT_EQ(widgets.bar->fillAmount(), probe.progress.back());
  }
  // More than three reports rule out a jump straight from the first value to the last.
  EXPECT_GT(probe.progress.size(), 3u);
  widgets.Expect(1.0f, "100.0%");

  // Switched off, they keep what they showed.
  widgets.bar->gameObject()->transform()->parent()->gameObject()->SetActive(false);
  SceneLoaderBase::SwitchToScene("MainMenu", 0.1f);
  // The probe still ends with 1.0 from the first transition, so seeing 0.01 means the second one
  // has begun reporting. The widgets must still show 100.0% at that point.
  ASSERT_TRUE(world.RunUntil([&] { return probe.progress.back() == 0.01f; }, 2.0));
  widgets.Expect(1.0f, "100.0%");
  ASSERT_TRUE(RunUntilIdle(world));
}

}  // namespace
}  // namespace Kedo
