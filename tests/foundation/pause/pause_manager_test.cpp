// The pause contract: the game's own pause holds against the phone's background signals, a
// full-screen ad never disturbs the state, and time and sound stop and resume exactly.
#include "foundation/pause/pause_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/world.h"
#include "foundation/settings/kedo_settings.h"
#include "foundation/shared/ads_interop.h"
#include "platform/audio.h"
#include "platform/time.h"

namespace Kedo {
namespace {

// Pause scenarios are written as lists of steps, and each list is played against a fresh world
// while the reported changes are recorded. System signals go through the world and the game's own
// requests go straight to PauseManager, so the cases can mix the two in different orders. The
// later tests look at what surrounds the state: the log lines about the lock, and the time scale,
// which is held at zero for as long as the pause lasts.
enum class Step { Background, Foreground, GamePause, GameResume, Toggle, AdShown };

void Apply(engine::testing::World& world, Step step) {
  switch (step) {
    case Step::Background:
    case Step::Foreground:
      world.SendApplicationPause(step == Step::Background);
      // A system signal is given one frame to take effect; the game's own calls are checked
      // without one.
      world.RunFrames(1);
      return;
    case Step::GamePause:
      PauseManager::SetPause(true);
      return;
    case Step::GameResume:
      PauseManager::SetPause(false);
      return;
    case Step::Toggle:
      PauseManager::TogglePause();
      return;
    case Step::AdShown:
      // The flag is never cleared within a case, so the signals that follow all arrive with the ad
      // showing.
      Ads::AdsInterop::SetIsFullscreenAdVisible(true);
      return;
  }
}

TEST(PauseManagerTest, ThePauseStateFollowsTheGameAndTheSystemAsTheTableSays) {
  using enum Step;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool paused;
    // False while the game's own pause holds, which is what makes the system's signals powerless.
    bool allowAppPause;
    std::vector<bool> events;
  };
  // Take the pause made in the background: Background reports true, GamePause reports nothing new
  // but takes the lock, and Foreground is then ignored, leaving the state paused with the single
  // event true.
  const std::vector<Case> cases = {
      {"to the background", {Background}, true, true, {true}},
      {"to the background and back", {Background, Foreground}, false, true, {true, false}},
      {"the game pauses twice", {GamePause, GamePause}, true, false, {true}},
      {"a game pause survives the background",
       {GamePause, Background, Foreground},
       true,
       false,
       {true}},
      {"the game pauses while in the background",
       {Background, GamePause, Foreground},
       true,
       false,
       {true}},
      {"the game resumes a system pause", {Background, GameResume}, false, true, {true, false}},
      {"toggled twice", {Toggle, Toggle}, false, true, {true, false}},
      {"resuming unlocks", {GamePause, GameResume, Background}, true, true, {true, false, true}},
      {"the background while an ad shows", {AdShown, Background, Foreground}, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::World world;
    std::vector<bool> events;
    // Added before the first step, so the list holds the whole history; a request that leaves the
    // state as it was adds nothing.
    PauseManager::AddOnPause([&](bool paused) { events.push_back(paused); });
    for (Step step : c.steps) Apply(world, step);
    EXPECT_EQ(PauseManager::IsPaused(), c.paused);
    EXPECT_EQ(PauseManager::allowAppPause(), c.allowAppPause);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(engine::Time::timeScale(), c.paused ? 0.0f : 1.0f);
    EXPECT_EQ(engine::AudioListener::pause(), c.paused);
  }
}

TEST(PauseManagerTest, TheLockIsLoggedOncePerChange) {
  engine::testing::World world;
  KedoSettings::settings().scene_loader_debug = true;
  PauseManager::SetPause(true);
  PauseManager::SetPause(true);
  PauseManager::SetPause(false);
  EXPECT_EQ(world.log.Count("App pause locked"), 1);
  EXPECT_EQ(world.log.Count("App pause unlocked"), 1);
  // The lock was released above, so the system's signal is obeyed again and logged.
  world.SendApplicationPause(true);
  world.RunFrames(1);
  EXPECT_TRUE(world.log.Contains("App pause changed to True"));
}

TEST(PauseManagerTest, TimeStaysStoppedWhilePausedAndRunsAtExactlyOneAfter) {
  engine::testing::World world;
  PauseManager::SetPause(true);
  engine::Time::SetTimeScale(0.5f);  // someone else's slow motion
  // Three frames are enough for a fixed step to come round and put the scale back to 0.
  world.RunFrames(3);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "put back at the next fixed step";

  // No frame runs between this and the resume, so 0.5 is still in force when SetPause has to
  // replace it with 1.
  engine::Time::SetTimeScale(0.5f);
  PauseManager::SetPause(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "resuming does not restore an earlier scale";
  engine::Time::SetTimeScale(0.5f);
  world.RunFrames(3);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the keeper stopped with the pause";
}

}  // namespace
}  // namespace Kedo
