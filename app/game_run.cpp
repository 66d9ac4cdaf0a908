#include "app/game_run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/first_picture.h"
#include "app/full_screen_key.h"
#include "app/install_layout.h"
#include "app/screenshot_schedule.h"
#include "app/start_checks.h"
#include "app/start_language.h"
#include "app/stop_signals.h"
#include "app/window_settings.h"
#include "engine/audio/audio_output.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/input/input_recording.h"
#include "engine/sdk/service_config.h"
#include "engine/testing/monkey.h"
#include "platform/application.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "services/store/store_settings.h"

namespace app {

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

// Why there is no window, and how to run without one: one line.
int NoWindow(const std::string& why) {
  std::fprintf(stderr,
               "nightlight: cannot open a window (%s); run without one with: nightlight --headless "
               "[--seconds S] [--screenshot-at T1,T2 --screenshot-dir DIR]\n",
               why.c_str());
  return 3;
}

// A replay starts from what the recorded run started from. False (after one line) for a file
// that is not a recording.
bool LoadReplay(Options& options, engine::detail::InputReplay& replay) {
  std::string error;
  if (!replay.Load(options.replayInput, error)) {
    std::fprintf(stderr, "nightlight: cannot replay %s\n", error.c_str());
    return false;
  }
  options.platform = replay.header().platform;
  options.width = replay.header().width;
  options.height = replay.header().height;
  return true;
}

// An installed game finds its assets beside the program; --assets-dir and NIGHTLIGHT_ASSETS_DIR
// still choose another folder, and a program in the build tree keeps the source tree's.
void UseInstalledAssets(Options& options) {
  const std::optional<InstallLayout> layout = FindInstallLayout(RunningExecutable());
  if (!layout) return;
  engine::Resources::SetGeneratedAssetsPath(layout->generatedDir);
  const char* environment = std::getenv("NIGHTLIGHT_ASSETS_DIR");
  if (options.assetsDir.empty() && !(environment && *environment))
    options.assetsDir = layout->assetsDir;
}

bool Configure(const Options& options, const std::string& commandLine) {
  engine::Debug::SetDebugBuild(options.development);
  engine::RuntimePlatform platform;
  if (!engine::Application::ParsePlatformName(options.platform, platform)) return false;
  if (!FoldersUsable(options)) return false;
  engine::Application::SetPlatform(platform);
  engine::Application::SetHeadless(options.headless);
  engine::Application::SetDataPath(options.assetsDir);
  engine::Application::SetPersistentDataPath(options.dataDir);
  engine::Application::SetTemporaryCachePath(options.cacheDir);
  const std::string logFile = options.logFile.empty()
                                  ? engine::Application::persistentDataPath() + "/nightlight.log"
                                  : options.logFile;
  if (engine::Debug::OpenLogFile(logFile)) {
    engine::Debug::WriteToLogFile("==== Nightlight " + engine::Application::version() +
                                  " run started " + engine::Clock::UtcNow().ToString() +
                                  " UTC: " + commandLine + " ====");
  }
  return true;
}

// The stand-ins of the outside world: the file given, else the default one when it exists.
// The framework's own section: where the store lives (a local store in a test set-up).
void ApplyStoreSection() {
  const nlohmann::json section = engine::detail::ServiceConfig::Section("store");
  if (section.is_null()) return;
  const std::string folder =
      std::filesystem::path(engine::detail::ServiceConfig::loadedPath()).parent_path().string();
  Kedo::StoreSettings::Apply(section.dump(), folder);
}

void ApplyServiceConfig(const std::string& path) {
  if (!path.empty()) {
    if (engine::detail::ServiceConfig::LoadFile(path)) ApplyStoreSection();
    return;
  }
  const std::string fallback = engine::detail::ServiceConfig::DefaultPath();
  if (std::ifstream(fallback).good() && engine::detail::ServiceConfig::LoadFile(fallback)) {
    ApplyStoreSection();
  }
}

bool LoadStartScene() {
  const std::string start = engine::SceneManager::GetSceneNameByBuildIndex(0);
  if (start.empty()) {
    engine::Debug::LogError("The build has no scenes: " + engine::Application::dataPath() +
                            "/build.json");
    return false;
  }
  engine::SceneManager::LoadScene(start);
  return true;
}

// Windowed runs play through the sound card; headless runs mix in step with their clock.
// Either way --audio-capture keeps what the mixer produced.
bool SetUpAudio(const Options& options) {
  if (!CaptureFolderExists(options)) return false;
  return options.audioCapture.empty() ||
         engine::detail::AudioOutput::StartCapture(options.audioCapture);
}

// The sound card opens after the first frame: opening it takes a good part of the start-up,
// and the window shows its first picture meanwhile (the start scene plays nothing; until then
// the mixer runs in step with the clock, as headless).
void OpenSoundCard() {
  if (auto device = engine::detail::OpenSdlAudioDevice(&engine::detail::AudioOutput::Render)) {
    engine::detail::AudioOutput::SetDevice(std::move(device));
  }
}

// The last frame a run may reach; -1 for no limit. Headless frames are exact steps, so
// --seconds N is N * 60 frames there; a window counts its real seconds instead.
int FrameLimit(const Options& options, const engine::detail::InputReplay* replay) {
  int limit = options.frames;
  auto tighten = [&limit](int frames) { limit = limit < 0 ? frames : std::min(limit, frames); };
  if (options.headless && options.seconds >= 0)
    tighten(static_cast<int>(std::ceil(options.seconds / kHeadlessStep - 1e-6)));
  if (replay) tighten(replay->lastFrame());
  if (options.monkeySeed && options.frames < 0 && options.seconds < 0) tighten(kMonkeyFrames);
  return limit;
}

// Everything one run holds, so that the steps below read top to bottom.
struct Run {
  Options options;
  std::unique_ptr<engine::detail::SdlWindow> window;
  app::ScreenshotSchedule screenshots;
  std::unique_ptr<engine::detail::InputReplay> replay;
  engine::detail::InputRecorder recorder;
  std::unique_ptr<engine::testing::Monkey> monkey;
  std::unique_ptr<engine::testing::FirstFault> faults;  // watched in monkey runs
  std::unique_ptr<Autoplay> autoplay;
  uint32_t seed = engine::Random::kDefaultSeed;
  int frame = 0;
};

// The window, or the headless screen at the window's size. Returns an exit status on failure.
int OpenScreen(Run& run) {
  const Options& o = run.options;
  if (o.headless) {
    engine::Screen::SetSize(o.width, o.height);
    return 0;
  }
  if (!engine::detail::HasDisplay())
    return NoWindow("no display: DISPLAY and WAYLAND_DISPLAY are not set");
  engine::detail::WindowOptions window;
  window.width = o.width;
  window.height = o.height;
  // The window opens as the last run left it, unless the command line names a size.
  if (const std::optional<WindowSettings> saved = LoadWindowSettings(WindowSettingsFile())) {
    if (!o.sizeGiven) {
      window.width = saved->width;
      window.height = saved->height;
    }
    window.fullScreen = saved->fullScreen;
  }
  // The game's icon; asset folders of tests and demos have none, and their windows go without.
  const std::string icon = engine::Application::dataPath() + "/nightlight-icon.svg";
  if (std::ifstream(icon).good()) window.iconFile = icon;
  std::string error;
  run.window = engine::detail::SdlWindow::Open(window, error);
  return run.window ? 0 : NoWindow(error);
}

// Headless runs keep the fixed seed (or the recording's); a window plays differently each time.
std::unique_ptr<engine::FrameClock> MakeClock(Run& run) {
  if (run.replay) {
    run.seed = run.replay->header().seed;
  } else if (!run.options.headless) {
    run.seed = static_cast<uint32_t>(std::time(nullptr));
  }
  engine::Random::InitState(run.seed);
  if (run.options.headless) return std::make_unique<engine::FixedStepClock>(kHeadlessStep);
  return std::make_unique<engine::RealClock>();
}

bool StartRecording(Run& run) {
  if (run.options.recordInput.empty()) return true;
  engine::detail::RecordingHeader header;
  header.platform = run.options.platform;
  header.width = engine::Screen::width();
  header.height = engine::Screen::height();
  header.seed = run.seed;
  std::string error;
  if (run.recorder.Open(run.options.recordInput, header, error)) return true;
  std::fprintf(stderr, "nightlight: cannot record the input to %s: %s\n",
               run.options.recordInput.c_str(), error.c_str());
  return false;
}

// Whether the loop stops before the next frame.
bool ShouldStop(const Run& run, const engine::Engine& engine, int limit, bool untilLastPicture) {
  const Options& o = run.options;
  const bool timeIsUp =
      !o.headless && o.seconds >= 0 && engine::Time::unscaledTimeAsDouble() + 1e-9 >= o.seconds;
  return engine.quitRequested() || StopSignal() != 0 || (run.faults && run.faults->met()) ||
         (limit >= 0 && run.frame >= limit) || timeIsUp ||
         (untilLastPicture && run.screenshots.done()) || (run.autoplay && run.autoplay->over());
}

void MainLoop(Run& run, engine::Engine& engine) {
  const Options& o = run.options;
  // A headless run that only takes pictures ends with the last one.
  const bool untilLastPicture = o.headless && !o.screenshotAt.empty() && o.frames < 0 &&
                                o.seconds < 0 && !run.replay && !o.monkeySeed;
  const int limit = FrameLimit(o, run.replay.get());
  FirstPictureLog firstPicture;
  while (!ShouldStop(run, engine, limit, untilLastPicture)) {
    if (run.monkey) run.monkey->BeforeFrame(engine);
    if (run.replay) run.replay->BeforeFrame(engine);
    if (run.autoplay) run.autoplay->BeforeFrame();
    engine.RunFrame();
    firstPicture.AfterFrame();
    if (run.frame == 0 && run.window && !run.faults) OpenSoundCard();
    ++run.frame;
    if (run.window) {
      HandleFullScreenKey();
      run.window->PaceFrame();
    }
  }
  if (StopSignal() != 0)
    engine::Debug::Log(std::string("Nightlight: ") + StopSignalName(StopSignal()) +
                       " received; stopping");
}

// The monkey's verdict: exit status 1 and two lines when it met an error line.
int MonkeyVerdict(const Run& run) {
  if (!run.monkey) return 0;
  const uint64_t seed = run.monkey->seed();
  if (!run.faults->met()) {
    std::fprintf(stderr, "nightlight: monkey %llu: %d frames without an error line\n",
                 static_cast<unsigned long long>(seed), run.frame);
    return 0;
  }
  std::fprintf(stderr, "nightlight: monkey %llu met an error line in frame %d: %s\n",
               static_cast<unsigned long long>(seed), run.faults->frame(),
               run.faults->message().c_str());
  const std::string& last = run.monkey->lastAction();
  std::fprintf(stderr, "nightlight: the monkey's last step: %s\n",
               last.empty() ? "none yet" : last.c_str());
  return 1;
}

// The autoplay's verdict: 0 when the evening completed, else 1 and the line saying why.
int AutoplayVerdict(const Run& run) {
  if (!run.autoplay || run.autoplay->complete()) return 0;
  const std::string why = run.autoplay->failure().empty()
                              ? "the run stopped before the evening was over (" +
                                    std::to_string(run.autoplay->roomsFinished()) +
                                    " rooms finished)"
                              : run.autoplay->failure();
  std::fprintf(stderr, "nightlight: autoplay: %s\n", why.c_str());
  return 1;
}

void RememberWindow(engine::detail::SdlWindow& window) {
  WindowSettings settings;
  settings.width = window.windowedWidth();
  settings.height = window.windowedHeight();
  settings.fullScreen = window.fullScreen();
  SaveWindowSettings(WindowSettingsFile(), settings);
}

// Closes the audio device and finishes the capture file on every way out of a run.
struct AudioShutdown {
  ~AudioShutdown() { engine::detail::AudioOutput::Reset(); }
};

}  // namespace

int RunGame(Options options, const std::string& commandLine) {
  Run run;
  run.options = std::move(options);
  if (!run.options.replayInput.empty()) {
    run.replay = std::make_unique<engine::detail::InputReplay>();
    if (!LoadReplay(run.options, *run.replay)) return 2;
  }
  UseInstalledAssets(run.options);
  if (!Configure(run.options, commandLine)) return 2;
  if (!ChooseStartLanguage(run.options.language)) return 2;
  if (!BuildScenesPresent()) return 1;
  ApplyServiceConfig(run.options.serviceConfig);
  if (const int status = OpenScreen(run)) return status;
  if (!run.screenshots.Start(run.options.screenshotAt, run.options.screenshotDir)) return 2;
  AudioShutdown audioShutdown;
  std::unique_ptr<engine::FrameClock> clock = MakeClock(run);
  if (!SetUpAudio(run.options)) return 2;
  engine::Engine engine(std::move(clock));
  if (!StartRecording(run)) return 2;
  CatchStopSignals();
  // A monkey stops at the first error line: a missing sound card is reported before it looks.
  if (run.window && run.options.monkeySeed) OpenSoundCard();
  if (run.options.monkeySeed) {
    run.monkey = std::make_unique<engine::testing::Monkey>(*run.options.monkeySeed);
    run.faults = std::make_unique<engine::testing::FirstFault>();
  }
  if (run.options.autoplay) {
    run.autoplay = std::make_unique<Autoplay>();
    run.autoplay->say = [](const std::string& line) {
      engine::Debug::WriteToLogFile(line);
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    };
  }

  bool started = true;
  engine.Boot([&] { started = LoadStartScene(); });
  if (!started) return 1;
  engine::Debug::Log("Nightlight started in " + engine::SceneManager::GetActiveScene().name());
  if (run.window) {
    engine::Debug::Log(std::string("Window renderer: ") + run.window->rendererName());
  }
  MainLoop(run, engine);

  engine.SendApplicationQuit();
  engine::Prefs::Save();
  if (run.window) RememberWindow(*run.window);
  run.recorder.Close(engine::Time::frameCount());
  engine::detail::AudioOutput::Reset();  // closes the device and finishes the capture file
  engine::Debug::Log("Nightlight stopped after " + std::to_string(run.frame) + " frames");
  if (const int status = AutoplayVerdict(run)) return status;
  return MonkeyVerdict(run);
}

}  // namespace app
