// The whole game under a monkey: from the start scene, 20,000 frames of random taps (several
// fingers too), back keys, trips to the background, lost focus and resizes, on each platform
// the game emulates. Nothing may log an error or an exception.
#include "engine/testing/monkey.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/input/input_recording.h"
#include "engine/testing/world.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "services/notifications/autonomous_notification_builder.h"

namespace game {
namespace {

struct MonkeyCase {
  const char* name;
  engine::RuntimePlatform platform;
  uint64_t seed;
};

void PrintTo(const MonkeyCase& c, std::ostream* out) { *out << c.name << ", seed " << c.seed; }

class MonkeyTest : public ::testing::TestWithParam<MonkeyCase> {};

TEST_P(MonkeyTest, TwentyThousandFramesWithoutAnErrorLine) {
  constexpr int kFrames = 20000;
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  options.platform = GetParam().platform;
  engine::testing::World world(options);
  // The come-back reminder reports the scheduled list at error level by contract: here it waits
  // past the run, so that an error line still means a fault.
  Kedo::AutonomousNotificationBuilder::timeForCreateNotification = 1e6f;
  engine::testing::Monkey monkey(GetParam().seed);
  int houseVisits = 0;
  engine::SceneManager::activeSceneChanged() += [&](engine::Scene, engine::Scene to) {
    houseVisits += to.name() == "startScreen_Menu" ? 1 : 0;
  };
  const engine::testing::MonkeyRun run = world.RunMonkey(monkey, kFrames);
  EXPECT_TRUE(run.clean()) << "monkey seed " << monkey.seed() << ", frame " << run.faultFrame
                           << ", after " << run.lastAction << ":\n"
                           << run.fault << "\n"
                           << world.log.Dump();
  EXPECT_EQ(run.frames, kFrames);
  EXPECT_GE(houseVisits, 1) << "the monkey got past the logo";
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, MonkeyTest,
    ::testing::Values(MonkeyCase{"desktop", engine::RuntimePlatform::LinuxPlayer, 1},
                      MonkeyCase{"android", engine::RuntimePlatform::Android, 2},
                      MonkeyCase{"ios", engine::RuntimePlatform::IPhonePlayer, 3}),
    [](const ::testing::TestParamInfo<MonkeyCase>& test) { return std::string(test.param.name); });

// What a frame shows of its input and of the game's answer to it, one line per frame.
std::string FrameLine() {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  return std::to_string(engine::Time::frameCount()) + " " +
         engine::SceneManager::GetActiveScene().name() + " " +
         std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()) +
         " touches " + std::to_string(engine::Input::touchCount()) + " pointer " +
         std::to_string(pointer.x) + "," + std::to_string(pointer.y) + " key " +
         std::to_string(engine::Input::anyKey()) + " scale " +
         std::to_string(engine::Time::timeScale()) + "\n";
}

// Every message of a run, in order.
std::string Messages(const engine::testing::World& world) {
  std::string text;
  for (const engine::LogMessage& m : world.log.messages())
    text += std::to_string(static_cast<int>(m.type)) + " " + m.message + "\n";
  return text;
}

// On the desktop: the simulated Android plug-ins answer on threads of their own after real-time
// delays, so a replay of an Android run may see an answer a few frames apart from the run it
// replays (docs/input-recording.md).
TEST(InputRecordingTest, AMonkeyRunPlaysBackFrameForFrame) {
  constexpr int kFrames = 3000;
  std::string recorded, recordedFrames;
  std::string file;
  std::string folder;
  {
    engine::testing::WorldOptions options;
    options.sceneName = "InitScene";
    options.platform = engine::RuntimePlatform::LinuxPlayer;
    engine::testing::World world(options);
    folder = world.MakeTemporaryFolder();
    file = folder + "/run.input";
    engine::detail::InputRecorder recorder;
    std::string error;
    engine::detail::RecordingHeader header;
    header.platform = "desktop";
    header.width = engine::Screen::width();
    header.height = engine::Screen::height();
    header.seed = engine::Random::kDefaultSeed;
    ASSERT_TRUE(recorder.Open(file, header, error)) << error;
    engine::testing::Monkey monkey(11);
    for (int frame = 1; frame <= kFrames; ++frame) {
      monkey.BeforeFrame(world.engine());
      world.RunFrames(1);
      recordedFrames += FrameLine();
    }
    recorder.Close(engine::Time::frameCount());
    recorded = Messages(world);
    // The file outlives this world: copy it where the next one can read it, under a name of
    // this process's own (other suites may run this test at the same time).
    const std::string kept =
        ::testing::TempDir() + "/monkey-run-" + std::to_string(::getpid()) + ".input";
    std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
    file = kept;
  }

  engine::detail::InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Load(file, error)) << error;
  EXPECT_EQ(replay.lastFrame(), kFrames);
  EXPECT_GT(replay.entries().size(), 100u) << "the monkey was busy";
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  options.platform = engine::RuntimePlatform::LinuxPlayer;
  engine::testing::World world(options);
  std::string replayedFrames;
  while (engine::Time::frameCount() < replay.lastFrame()) {
    replay.BeforeFrame(world.engine());
    world.RunFrames(1);
    replayedFrames += FrameLine();
  }
  EXPECT_EQ(replayedFrames, recordedFrames);
  EXPECT_EQ(Messages(world), recorded);
  EXPECT_NE(recordedFrames.find("touches 2"), std::string::npos) << "two fingers were recorded";
  EXPECT_NE(recordedFrames.find("scale 0"), std::string::npos) << "and a pause";
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace game
