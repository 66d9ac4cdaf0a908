// Scene changes as a child's taps make them: one transition at a time, the fade around the load,
// activation held back, the first scene as a fallback, and stopping.
#include "scenes/loader/scene_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/settings/kedo_settings.h"
#include "platform/time.h"
#include "scenes/transitions/transition_handler.h"
#include "service_ui/warning_panel.h"
#include "tests/scenes/scenes_test_support.h"

namespace Kedo {
namespace {

using engine::LogType;
using testing::FadeAlpha;
using testing::FadeShown;

// Starts transitions through the loader's static calls and steps a simulated world to see when the
// screen darkens, the scene changes and the loader becomes free. The calls only begin the work, so
// options set on the returned handler before the next frame still take effect. RunUntilIdle
// returns when the reveal begins, not when it ends, so tests that need a clear screen run on a
// little longer. The fixture starts in MainMenu; the start-up tests build their own worlds because
// they need other starting scenes.
class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() : world(testing::TransitionWorld()) {
    KedoSettings::settings().scene_loader_debug = true;
  }
  bool RunUntilIdle(double seconds = 5.0) {
    return world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, seconds);
  }
  engine::testing::World world;
};

TEST_F(SceneLoaderTest, ADefaultTransitionDarkensLoadsAndRevealsFrameByFrame) {
  testing::TransitionProbe probe;
  probe.Attach();
  // -1 stands for not seen yet, here and in `revealFrame`.
  int sceneChangedFrame = -1;
  engine::SceneManager::activeSceneChanged() +=
      [&](engine::Scene, engine::Scene) { sceneChangedFrame = engine::Time::frameCount(); };
  const int start = engine::Time::frameCount();
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Garden", 0.5f));
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Garden");
  EXPECT_EQ(FadeAlpha(), 0.0f) << "nothing happens before the next frame";

  int revealFrame = -1;
  float alphaAtReveal = -1.0f;
  // Stepping one frame at a time catches the alpha in the very frame loading ends. The limit of
  // 120 frames, two seconds at 60 a second, keeps a stuck transition from hanging the test.
  for (int i = 0; i < 120 && revealFrame < 0; ++i) {
    world.RunFrames(1);
    if (!SceneLoaderBase::IsLoadingLevel()) {
      revealFrame = engine::Time::frameCount();
      alphaAtReveal = FadeAlpha();
    }
  }
  // 0.5 s of darkening (30 frames from the frame after the call), one frame of resources, the
  // load, then the reveal starts from a fully dark screen.
  EXPECT_EQ(probe.obscuredFrame, start + 30);
  // The frame spent on resources lies between full darkness and the load, so the scene cannot
  // change in the frame right after the screen goes dark.
  EXPECT_GT(sceneChangedFrame, probe.obscuredFrame + 1);
  EXPECT_EQ(revealFrame, sceneChangedFrame + 1)
      << "Start of the new scene's objects, then the reveal";
  // Half a second of reveal is 30 steps of 1/30 each. One step has already been taken when loading
  // ends, which leaves about 0.967.
  EXPECT_NEAR(alphaAtReveal, 1.0f - 1.0f / 30.0f, 1e-4) << "the reveal's first step runs at once";
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Garden");
  ASSERT_FALSE(probe.progress.empty());
  EXPECT_FLOAT_EQ(probe.progress.front(), 0.01f);
  EXPECT_FLOAT_EQ(probe.progress.back(), 1.0f);
  // Progress may pause but must never go backwards.
  EXPECT_TRUE(std::is_sorted(probe.progress.begin(), probe.progress.end()));

  // The remaining 29 steps fit into this half second, after which the fade must be hidden as well
  // as transparent.
  world.RunFor(0.5);
  EXPECT_EQ(FadeAlpha(), 0.0f);
  EXPECT_FALSE(FadeShown());
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu");
  EXPECT_TRUE(world.log.Contains("Kedo SceneLoader ► Apply Kedo.TransitionHandlerMain: Garden"));
  EXPECT_TRUE(world.log.Contains("Kedo SceneLoader ► Complete Kedo.TransitionHandlerMain: Garden"));
}

TEST_F(SceneLoaderTest, OneTransitionAtATime) {
  const auto first = SceneLoaderBase::SwitchToScene("Garden");
  const auto second = SceneLoaderBase::SwitchToScene("OfferRoom");
  // A refused request returns the handler already running, not null, so options set on that result
  // would apply to the Garden transition.
  EXPECT_EQ(first, second);
  EXPECT_TRUE(world.log.Contains(
      LogType::Error,
      "There is still a transition to the scene, so the next transition is impossible!"));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Garden");
}

TEST_F(SceneLoaderTest, NoSceneIsRefused) {
  // Both the name "None" and an empty name count as no scene. Each gives a null handler and one
  // logged message, hence the count of 2 below.
  for (const char* target : {"None", ""}) {
    EXPECT_EQ(SceneLoaderBase::SwitchToScene(target), nullptr);
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  }
  EXPECT_EQ(world.log.Count("Switch to Null scene is impossible!"), 2);
  // No transition is running here, so the call is refused and the target name keeps reporting the
  // current scene.
  SceneLoaderBase::SetTargetScene("Garden");
  EXPECT_TRUE(
      world.log.Contains("You can set the target scene only when switching the scene transition."));
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), SceneLoaderBase::GetCurrentSceneName());
}

TEST_F(SceneLoaderTest, TransitionMethodsChooseTheFade) {
  // None overrides the two seconds passed in, so the handler's fade is zero long.
  const auto none = SceneLoaderBase::SwitchToScene("Garden", TransitionMethod::None, 2.0f);
  EXPECT_EQ(none->fade_in_duration, 0.0f);
  // Half a second is too short for a two-second fade, so reaching idle in time confirms that none
  // was played.
  ASSERT_TRUE(RunUntilIdle(0.5));
  const auto byDefault =
      SceneLoaderBase::SwitchToScene("MainMenu", TransitionMethod::Default, 2.0f);
  EXPECT_EQ(byDefault->fade_in_duration, 2.0f) << "the project's method is a fade";
  ASSERT_TRUE(RunUntilIdle());
}

TEST_F(SceneLoaderTest, HeldActivationKeepsTheScreenDark) {
  // Activation is held before any frame runs, so the load cannot slip through first.
  SceneLoaderBase::SwitchToScene("Garden", 0.2f)->AllowSceneActivation(false);
  testing::TransitionProbe probe;
  probe.Attach();
  // Three seconds is far more than the 0.2-second fade needs, so a transition still open here is
  // waiting for permission alone.
  world.RunFor(3.0);
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
  ASSERT_FALSE(probe.progress.empty());
  EXPECT_LT(probe.progress.back(), 1.0f);
  // The running handler is fetched from the loader again, since the test kept no pointer to it.
  SceneLoaderBase::GetTransitionHandler()->AllowSceneActivation(true);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Garden");
}

TEST_F(SceneLoaderTest, AnimationDurationKeepsTheScreenDarkThatLong) {
  SceneLoaderBase::SwitchToScene("Garden", 0.0f)->AnimationDuration(3.0f);
  // With no fade, the three seconds come from the animation duration alone. Still busy at 2.9 and
  // idle by 3.4 brackets the end on both sides.
  world.RunFor(2.9);
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  ASSERT_TRUE(RunUntilIdle(0.5));
}

TEST_F(SceneLoaderTest, AMissingSceneLoadsTheFirstSceneAndWithoutOneTheLoaderStaysBusy) {
  world.RunFrames(1);
  SceneLoaderBase::SwitchToScene("Nowhere", 0.0f);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");

  // With the fallback missing too, there is no scene left to load, so the wait below is expected
  // to time out.
  KedoSettings::settings().first_scene_name = "AlsoNowhere";
  SceneLoaderBase::SwitchToScene("Nowhere", 0.0f);
  EXPECT_FALSE(RunUntilIdle(2.0));
  EXPECT_TRUE(world.log.Contains(LogType::Error,
                                 "Kedo SceneLoader ► First scene AlsoNowhere are not found."));
  // This has to be an ASSERT, because the next line dereferences the current panel.
  ASSERT_TRUE(WarningPanel::IsShown()) << "the no-connection warning";
  EXPECT_TRUE(WarningPanel::current()->is_empty_prefab) << "this fixture has no template";
}

TEST_F(SceneLoaderTest, StopEndsTheTransitionAndRevealsAtOnce) {
  SceneLoaderBase::SwitchToScene("Garden", 0.1f)->AllowSceneActivation(false);
  world.RunFor(1.0);
  TransitionHandler::Stop();
  // No frame runs between Stop and these checks, so the loader must be free and the screen clear
  // as soon as the call returns.
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(FadeAlpha(), 0.0f);
  EXPECT_FALSE(FadeShown());
  // The extra second shows that the held load does not bring Garden in after the stop.
  world.RunFor(1.0);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_TRUE(world.log.Contains("Stop transition action"));
}

TEST_F(SceneLoaderTest, ViaEmptyPassesThroughAnEmptyScene) {
  std::vector<std::string> seen;
  engine::SceneManager::activeSceneChanged() +=
      [&](engine::Scene, engine::Scene to) { seen.push_back(to.name()); };
  SceneLoaderBase::SwitchViaEmpty("Garden");
  ASSERT_TRUE(RunUntilIdle());
  // Two changes in this order show that the empty scene, named "None", really became active on the
  // way.
  EXPECT_EQ(seen, (std::vector<std::string>{"None", "Garden"}));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Garden");
}

// The loader owns its handlers; nothing else keeps one alive once its routines have ended.
TEST_F(SceneLoaderTest, TheLoaderLetsGoOfAHandlerOnceItsRoutinesHaveEnded) {
  struct Case {
    const char* name;
    std::function<SceneLoaderBase::HandlerPtr()> start;
    double stopAfter;  // < 0: runs to its end
  };
  // The cases share one world and run in order, so each starts from the scene the previous one
  // left behind. The stop times are chosen against the fades: 1.0 s is well past a 0.1 s fade, so
  // the screen is dark, while 0.2 s falls inside a 1.0 s fade.
  const std::vector<Case> cases = {
      {"default", [] { return SceneLoaderBase::SwitchToScene("Garden", 0.1f); }, -1.0},
      {"via empty", [] { return SceneLoaderBase::SwitchViaEmpty("MainMenu"); }, -1.0},
      {"simulation", [] { return SceneLoaderBase::SimulateTransition([] {}, nullptr, 0.1f); },
       -1.0},
      {"offers simulation",
       [] {
         return SceneLoaderBase::SimulateTransition(
             "Check", [] {}, 0.1f);
       },
       -1.0},
      {"stopped while dark",
       [] {
         auto handler = SceneLoaderBase::SwitchToScene("Garden", 0.1f);
         handler->AllowSceneActivation(false);
         return handler;
       },
       1.0},
      {"stopped while darkening", [] { return SceneLoaderBase::SwitchToScene("Garden", 1.0f); },
       0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only a weak pointer is kept; the shared one returned by `start` dies at the end of this
    // statement. A handler still alive on the next line is therefore held by the loader's side,
    // not by the test.
    std::weak_ptr<TransitionHandler> handler = c.start();
    ASSERT_FALSE(handler.expired());
    if (c.stopAfter >= 0.0) {
      world.RunFor(c.stopAfter);
      TransitionHandler::Stop();
    }
    ASSERT_TRUE(RunUntilIdle());
    // A fade cut short still calls its step, so a handler stopped while darkening goes on
    // loading on its own; it is let go of once that routine has ended too.
    EXPECT_TRUE(world.RunUntil([&] { return handler.expired(); }, 3.0));
  }
}

TEST_F(SceneLoaderTest, SimulatedTransitionsDarkenAndRevealWithoutChangingScene) {
  int changed = 0;
  SceneLoaderBase::SimulateTransition([&] { ++changed; }, nullptr, 0.2f);
  ASSERT_TRUE(RunUntilIdle());
  // The counter is never reset, so 1, 2 and 3 below mean that each simulation calls back exactly
  // once.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_TRUE(world.log.Contains("Simulation call Screen Changed event"));

  SceneLoader::SimulateTransition([&] { ++changed; }, true, 0.2f);  // no ad can show: goes on
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(changed, 2);

  // This test registers no offer, so the named form has nothing to wait for and goes straight
  // through to the callback.
  SceneLoaderBase::SimulateTransition(
      "Menu check", [&] { ++changed; }, 0.2f);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

TEST_F(SceneLoaderTest, ScreenObscuredListenersCanBeSkipped) {
  testing::TransitionProbe probe;
  probe.Attach();
  SceneLoaderBase::SwitchToScene("Garden", 0.1f)->AllowScreenObscuredEvent(false);
  ASSERT_TRUE(RunUntilIdle());
  // The frame stays at -1 when the obscured event never reaches the probe, even though the screen
  // did go dark.
  EXPECT_EQ(probe.obscuredFrame, -1);
}

TEST_F(SceneLoaderTest, SceneNamesMapToTheEnumeration) {
  EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::MainMenu);
  // Names are matched without regard to case. Garden can be loaded by name but has no enumeration
  // value, so it maps to None.
  EXPECT_EQ(SceneFromName("BADROOM"), Scenes::badRoom);
  EXPECT_EQ(SceneFromName("Garden"), Scenes::None);
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("mainmenu"));
}

TEST(SceneLoaderStartTest, FromInitSceneTheFirstSceneFollowsAfterTheFirstFrame) {
  engine::testing::World world(testing::TransitionWorld("InitScene"));
  // Starting in InitScene is reported as "none", so code asking for the active scene sees it as if
  // nothing were loaded yet.
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("none"))
      << "the build's first scene counts as no scene";
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel()) << "the switch waits for the end of the frame";
  // A single frame is enough for the automatic switch to begin, with MainMenu as its target.
  world.RunFrames(1);
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "MainMenu");
  ASSERT_TRUE(world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 3.0));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

TEST(SceneLoaderStartTest, AnotherStartSceneSwitchesNothingButTheEditorGetsAnEventSystem) {
  // The same start is run with only the editor flag changed, so any difference in the event system
  // comes from that flag.
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "editor" : "device");
    engine::testing::WorldOptions options = testing::TransitionWorld("Garden");
    options.editor = editor;
    engine::testing::World world(options);
    EXPECT_EQ(engine::EventSystem::current() != nullptr, editor);
    // From InitScene the switch begins within one frame, so three quiet frames show that none is
    // coming from Garden.
    world.RunFrames(3);
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Garden");
    EXPECT_EQ(engine::GameObject::Find("EventSystem") != nullptr, editor);
  }
}

}  // namespace
}  // namespace Kedo
