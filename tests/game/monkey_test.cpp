// The whole game under a monkey: from the start scene, 20,000 frames of random taps (several
// fingers too), back keys, trips to the background, lost focus and resizes, on each platform
// the game emulates; then every scene of the build in turn and the developer menu behind its
// code, each under a monkey of its own. Nothing may log an error or an exception.
#include "engine/testing/monkey.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "devmenu/access_gate_window.h"
#include "devmenu/hidden_information.h"
#include "devmenu/hidden_menu_settings.h"
#include "devmenu/hidden_window.h"
#include "engine/core/input/input_recording.h"
#include "engine/testing/world.h"
#include "game/model/c_start.h"
#include "platform/ads.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/objects.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/loader/scene_loader_base.h"
#include "services/rate_me/rate_me_controls.h"

namespace game {
namespace {

struct MonkeyCase {
  const char* name;
  engine::RuntimePlatform platform;
  uint64_t seed;
};

void PrintTo(const MonkeyCase& c, std::ostream* out) { *out << c.name << ", seed " << c.seed; }

class MonkeyTest : public ::testing::TestWithParam<MonkeyCase> {};

engine::testing::WorldOptions GameFromTheStart(engine::RuntimePlatform platform) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  options.platform = platform;
  return options;
}

std::string Report(const engine::testing::MonkeyRun& run, uint64_t seed,
                   const engine::testing::World& world) {
  return "monkey seed " + std::to_string(seed) + ", frame " + std::to_string(run.faultFrame) +
         ", after " + run.lastAction + ":\n" + run.fault + "\n" + world.log.Dump();
}

TEST_P(MonkeyTest, TwentyThousandFramesWithoutAnErrorLine) {
  constexpr int kFrames = 20000;
  engine::testing::World world(GameFromTheStart(GetParam().platform));
  engine::testing::Monkey monkey(GetParam().seed);
  int houseVisits = 0;
  engine::SceneManager::activeSceneChanged() += [&](engine::Scene, engine::Scene to) {
    houseVisits += to.name() == "startScreen_Menu" ? 1 : 0;
  };
  const engine::testing::MonkeyRun run = world.RunMonkey(monkey, kFrames);
  EXPECT_TRUE(run.clean()) << Report(run, monkey.seed(), world);
  EXPECT_EQ(run.frames, kFrames);
  EXPECT_GE(houseVisits, 1) << "the monkey got past the logo";
}

void RunFrame(engine::testing::World& world) { world.RunFrames(1); }

// Runs plain frames (no input) until `reached` holds; false after `limit` frames.
template <class Condition>
bool RunUntil(engine::testing::World& world, Condition reached, int limit = 60 * 60) {
  for (int frame = 0; frame < limit; ++frame) {
    if (reached()) return true;
    RunFrame(world);
  }
  return reached();
}

// The world's monkey run, on game time for the plug-ins.
engine::testing::MonkeyRun RunMonkey(engine::testing::World& world, engine::testing::Monkey& monkey,
                                     int frames) {
  engine::testing::MonkeyRun run;
  const engine::testing::FirstFault fault;
  while (run.frames < frames && !fault.met()) {
    monkey.BeforeFrame(world.engine());
    run.lastAction = monkey.lastAction();
    RunFrame(world);
    ++run.frames;
  }
  run.fault = fault.message();
  run.faultFrame = fault.frame();
  return run;
}

bool Settled(const std::string& scene) {
  return !Kedo::SceneLoaderBase::IsLoadingLevel() &&
         Kedo::SceneLoaderBase::GetCurrentSceneName() == scene &&
         engine::SceneManager::GetActiveScene().name() == scene;
}

std::string Where() {
  return "in " + Kedo::SceneLoaderBase::GetCurrentSceneName() +
         (Kedo::SceneLoaderBase::IsLoadingLevel() ? ", loading" : "") + ", active scene " +
         engine::SceneManager::GetActiveScene().name() + "\n";
}

// The monkey ends what it is doing (fingers up, back in front) before the next scene is asked
// for: a scene change under a held finger is its own monkey's business, not this walk's.
void LetTheMonkeyFinish(engine::testing::World& world, engine::testing::Monkey& monkey) {
  while (!monkey.idle()) {
    monkey.BeforeFrame(world.engine());
    RunFrame(world);
  }
}

bool IsPhone(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::Android ||
         platform == engine::RuntimePlatform::IPhonePlayer;
}

// A full-screen ad (one shown on coming back from the background, say) covers everything: its
// close button once it is there.
void CloseAnyFullScreenAd(engine::testing::World& world) {
  if (!engine::AdsSimulator::isFullscreenShown()) return;
  RunUntil(world, [] { return engine::AdsSimulator::isCloseButtonShown(); });
  world.TapScreen(engine::AdsSimulator::closeButtonRect().center());
  RunUntil(world, [] { return !engine::AdsSimulator::isFullscreenShown(); });
}

// A transition still under way (one that waits for its interstitial) ends before the walk asks
// for the next.
void FinishAnyTransition(engine::testing::World& world) {
  for (int frame = 0; frame < 60 * 60 && Kedo::SceneLoaderBase::IsLoadingLevel(); ++frame) {
    CloseAnyFullScreenAd(world);
    RunFrame(world);
  }
}

// The way a phone meets the dialogue: the third room finished, the child goes back to the house.
void AskForTheRateMeDialogue(engine::testing::World& world) {
  // The offer waits 65 s of game time from the start.
  RunUntil(
      world, [] { return engine::Time::time() > 70.0f; }, 60 * 80);
  FinishAnyTransition(world);
  Kedo::SceneLoaderBase::SwitchToScene("aquarium");
  FinishAnyTransition(world);  // leaving the house may show an interstitial
  RunUntil(world, [] { return Settled("aquarium"); });
  C_Start::countMiniGame() = 3;
  Kedo::SceneLoaderBase::SwitchToScene("startScreen_Menu");
}

// The dialogue's close button, tapped, when the dialogue is still up.
void CloseTheRateMeDialogue(engine::testing::World& world) {
  CloseAnyFullScreenAd(world);
  for (int tries = 0; tries < 3 && Settled("RateMeScene"); ++tries) {
    for (int frame = 0; frame < 90; ++frame) RunFrame(world);  // a parent reads it first
    for (Kedo::CloseButton* close : engine::FindObjectsOfType<Kedo::CloseButton>()) {
      auto* box = dynamic_cast<engine::RectTransform*>(close->transform());
      if (!box || !close->gameObject()->activeInHierarchy()) continue;
      engine::Vector3 corners[4];
      box->GetWorldCorners(corners);
      world.TapScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
      break;
    }
  }
}

// Through the real gate: the access window over the scene, the code of the build typed in.
bool OpenTheDeveloperMenu(engine::testing::World& world) {
  Kedo::HiddenInformation::ShowAccessWindow();
  RunFrame(world);
  const auto gate = Kedo::AccessGateWindow::current();
  if (!gate || !gate->passwordInput) return false;
  gate->passwordInput->SetText(Kedo::HiddenMenuSettings::PassValue());
  gate->CheckValidPassword();
  return RunUntil(
      world, [] { return engine::GameObject::Find("HiddenMenu") != nullptr; }, 60);
}

// Every scene of the build (the start scene is where the game begins), then the developer
// menu: each reached the way the game reaches a scene (the scene loader's transition) and left
// to a monkey of its own for a while; the monkey may well leave it for another.
TEST_P(MonkeyTest, EverySceneOfTheBuildAndTheDeveloperMenuWithoutAnErrorLine) {
  constexpr int kFramesPerScene = 1500;
  engine::testing::World world(GameFromTheStart(GetParam().platform));
  ASSERT_TRUE(RunUntil(world, [] { return Settled("startScreen_Menu"); }))
      << Where() << world.log.Dump();
  std::vector<std::string> scenes;
  for (int index = 1; !engine::SceneManager::GetSceneNameByBuildIndex(index).empty(); ++index)
    scenes.push_back(engine::SceneManager::GetSceneNameByBuildIndex(index));
  ASSERT_GE(scenes.size(), 13u) << "the logo, the house, the rate-me dialogue and ten rooms";
  uint64_t seed = GetParam().seed * 100;
  // The rate-me dialogue first: on a phone it comes only through its offer, which a monkey that
  // met it before would have used up.
  std::stable_partition(scenes.begin(), scenes.end(),
                        [](const std::string& scene) { return scene == "RateMeScene"; });
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    if (scene == "RateMeScene" && IsPhone(GetParam().platform)) {
      AskForTheRateMeDialogue(world);
    } else {
      FinishAnyTransition(world);
      CloseAnyFullScreenAd(world);
      Kedo::SceneLoaderBase::SwitchToScene(scene);
      // The rooms the monkey finished may bring the dialogue's offer on the way.
      RunUntil(world, [&scene] { return Settled(scene) || Settled("RateMeScene"); });
      if (scene != "RateMeScene") CloseTheRateMeDialogue(world);
    }
    ASSERT_TRUE(RunUntil(world, [&scene] { return Settled(scene); }))
        << Where() << world.log.Dump();
    engine::testing::Monkey monkey(++seed);
    const engine::testing::MonkeyRun run = RunMonkey(world, monkey, kFramesPerScene);
    ASSERT_TRUE(run.clean()) << Report(run, monkey.seed(), world);
    LetTheMonkeyFinish(world, monkey);
    // Wherever the monkey went, the walk goes on from a settled scene; a phone's rate-me
    // dialogue (which the monkey may have met) holds its scene until a parent answers it.
    FinishAnyTransition(world);
    ASSERT_FALSE(Kedo::SceneLoaderBase::IsLoadingLevel()) << Where() << world.log.Dump();
    CloseTheRateMeDialogue(world);
    ASSERT_TRUE(RunUntil(
        world, [] { return !Kedo::SceneLoaderBase::IsLoadingLevel() && !Settled("RateMeScene"); }))
        << Where() << world.log.Dump();
  }
  SCOPED_TRACE("the developer menu");
  FinishAnyTransition(world);
  Kedo::SceneLoaderBase::SwitchToScene("startScreen_Menu");
  ASSERT_TRUE(RunUntil(world, [] { return Settled("startScreen_Menu"); }))
      << Where() << world.log.Dump();
  ASSERT_TRUE(OpenTheDeveloperMenu(world)) << world.log.Dump();
  engine::testing::Monkey monkey(++seed);
  const engine::testing::MonkeyRun run = RunMonkey(world, monkey, kFramesPerScene);
  EXPECT_TRUE(run.clean()) << Report(run, monkey.seed(), world);
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
  Kedo::AccessGateWindow::current().reset();
  Kedo::HiddenWindow::current().reset();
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
