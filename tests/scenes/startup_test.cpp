// From launch to the first real scene: the entry points of both phases, the master switch that
// turns the framework's ones off, the splash video and the tween library's pause contract.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/bootstrap/tween_setup.h"
#include "foundation/pause/pause_manager.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/video.h"
#include "tests/scenes/test_assets.h"

namespace Kedo {
namespace {

using engine::LogType;

// The fade fixture with its own project settings and a splash film of 2 s.
void StartupAssets(testing::TestAssets& assets, bool awake, const char* splash) {
  // The fixture goes in first because the writes after it truncate a file that already stands at
  // the same path, so the settings written here win over any the fixture brings.
  testing::FadeAssets(assets);
  // No real film is needed: the length the video player later reports, 2 seconds, is the one in
  // the JSON file beside it.
  assets.Write("StreamingAssets/splash.mp4", "not really a film")
      .Write("StreamingAssets/splash.mp4.json", R"({"duration": 2})")
      .Write("Resources/ProjectSettings.asset.json",
             std::string(R"({"first_scene_name": "Garden", "static_awake_initialization": )") +
                 (awake ? "true" : "false") + R"(, "splash_video_path": ")" + splash + R"("})");
}

TEST(StartupTest, FromInitSceneToTheFirstSceneUnlessStartUpIsSwitchedOff) {
  for (const bool awake : {true, false}) {
    SCOPED_TRACE(awake ? "switched on" : "switched off");
    testing::TestAssets assets;
    StartupAssets(assets, awake, "splash.mp4");
    // The start-up entry points run while the world is being built, so the assets must be complete
    // before this line.
    engine::testing::World world(assets.World("InitScene"));
    world.RunFor(2.0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), awake ? "Garden" : "InitScene");

    // The switch leaves the splash alone: it has no part in the framework's start-up.
    EXPECT_TRUE(world.log.Contains("Start-up (before scene load): SplashMovie::Play"));
    EXPECT_EQ(engine::FullScreenVideo::path(), assets.path() + "/StreamingAssets/splash.mp4");
    const bool skipped =
        world.log.Contains(LogType::Warning, "TweenSetup::InitDefault stopped: by Kedo Settings.");
    EXPECT_EQ(skipped, !awake);
    // One of these lines is TweenSetup's, checked just above. Three or more therefore means at
    // least two other entry points stopped as well; with the switch on, the count has to stay
    // below three.
    EXPECT_EQ(world.log.Count("stopped: by Kedo Settings.") >= 3, !awake)
        << "the pause manager and the loader too";
    if (!awake) {
      EXPECT_EQ(engine::GameObject::Find("ServiceContainer"), nullptr) << "nothing was started";
      EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
    }
  }
}

TEST(StartupTest, TheSplashFilmPlaysOverWhiteFillingTheScreenWithoutControls) {
  for (const char* splash : {"", "splash.mp4"}) {
    SCOPED_TRACE(splash);
    testing::TestAssets assets;
    StartupAssets(assets, true, splash);
    engine::testing::World world(assets.World("InitScene"));
    if (*splash == '\0') {
      EXPECT_TRUE(engine::FullScreenVideo::path().empty()) << "the video player was not touched";
      EXPECT_FALSE(engine::FullScreenVideo::isPlaying());
      EXPECT_FALSE(world.log.Contains("Full-screen video"));
      continue;
    }
    // No frame has run yet, so the film must have been started by the entry point before the scene
    // loads, not by something in the scene.
    EXPECT_TRUE(engine::FullScreenVideo::isPlaying());
    EXPECT_EQ(engine::FullScreenVideo::backgroundColor(), engine::Color::white());
    EXPECT_EQ(engine::FullScreenVideo::controlMode(), engine::VideoControlMode::Hidden);
    EXPECT_EQ(engine::FullScreenVideo::scalingMode(), engine::VideoScalingMode::AspectFill);
    EXPECT_EQ(engine::FullScreenVideo::duration(), 2.0);
  }
}

TEST(StartupTest, PausingStopsRunningTweensAndResumingPlaysExactlyThose) {
  engine::testing::World world;
  const engine::tween::TweenSettings& settings = engine::tween::Tweens::settings();
  EXPECT_FALSE(settings.recycleAllByDefault);
  EXPECT_TRUE(settings.useSafeMode);
  EXPECT_EQ(settings.logBehaviour, engine::tween::LogBehaviour::Verbose);
  EXPECT_EQ(settings.tweenersCapacity, 200);
  EXPECT_EQ(settings.sequencesCapacity, 10);

  // The running tween writes its value here, which makes its progress visible: while the tween is
  // paused the number must stand still.
  float glow = 0.0f;
  // The tween lasts 2 seconds and gets at most 1 second of playing time below, so it cannot finish
  // and IsPlaying tells paused from running.
  engine::tween::Tween running =
      engine::tween::DOVirtual::Float(0, 1, 2, [&](float v) { glow = v; });
  engine::tween::Tween held = engine::tween::DOVirtual::Float(0, 1, 2, nullptr);
  // Paused by hand before the application is, so it must be neither counted on pausing nor started
  // on resuming.
  held.Pause();
  world.RunFor(0.5);

  world.SendApplicationPause(true);
  // The pause is checked after one frame, and the checks that follow mean nothing unless the
  // manager took it, hence the ASSERT.
  world.RunFrames(1);
  ASSERT_TRUE(PauseManager::IsPaused());
  EXPECT_FALSE(running.IsPlaying());
  // Two tweens exist but one was already held, so the set to resume has one member.
  EXPECT_EQ(TweenSetup::pausedCount(), 1);
  const float glowAtPause = glow;
  world.RunFor(0.5);
  // Exact equality is right here: a paused tween writes no new value, so not even rounding may
  // differ.
  EXPECT_EQ(glow, glowAtPause);

  world.SendApplicationPause(false);
  world.RunFrames(1);
  EXPECT_TRUE(running.IsPlaying());
  EXPECT_FALSE(held.IsPlaying()) << "a tween paused before stays paused";
  EXPECT_EQ(TweenSetup::pausedCount(), 0);
  world.RunFor(0.5);
  EXPECT_GT(glow, glowAtPause);
}

#ifdef NIGHTLIGHT_APP
// Reads the whole file at once. A file that cannot be opened gives an empty string, so the
// searches below fail and print it instead of crashing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(StartupTest, TheHeadlessGameLogsTheEntryPointsOfBothPhases) {
  testing::TestAssets data;
  const std::string log = data.path() + "/run.log";
  // The paths are quoted so that the shell keeps spaces in them. Console output is dropped because
  // the test reads the log file, which goes with the temporary folder.
  const std::string command =
      std::string("\"") + NIGHTLIGHT_APP + "\" --headless --frames 5 --data-dir \"" + data.path() +
      "\" --cache-dir \"" + data.path() + "\" --log-file \"" + log + "\" > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string text = ReadFile(log);
  for (const char* line :
       {"Start-up (before scene load): SplashMovie::Play",
        "Start-up (after scene load): TweenSetup::InitDefault", "Nightlight started in InitScene",
        "Nightlight stopped after 5 frames"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  // find returns npos, the largest size_t, for missing text. A missing last line would therefore
  // pass the order check below, which is why the loop above first proves that each line is there.
  const size_t before = text.find("Start-up (before scene load)");
  const size_t after = text.find("Start-up (after scene load)");
  const size_t started = text.find("Nightlight started in");
  EXPECT_LT(before, after);
  EXPECT_LT(after, started);
}
#endif

}  // namespace
}  // namespace Kedo
