// The Nightlight executable: command line, backend choice and the main loop.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/screenshot_schedule.h"
#include "engine/audio/audio_output.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/sdk/service_config.h"
#include "localization/init_localization.h"
#include "localization/languages.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "services/store/store_settings.h"

namespace {

struct Options {
  bool headless = false;
  int frames = -1;
  double seconds = -1.0;
  std::string platform = "desktop";
  std::string dataDir, cacheDir, assetsDir, logFile;
  std::string audioCapture;
  bool development = false;
  std::string serviceConfig;
  std::vector<double> screenshotAt;
  std::string screenshotDir = "screenshots";
  std::string language;
};

// Why there is no window, and how to run without one: one line.
int NoWindow(const std::string& why) {
  std::fprintf(stderr,
               "nightlight: cannot open a window (%s); run without one with: nightlight --headless "
               "[--seconds S] [--screenshot-at T1,T2 --screenshot-dir DIR]\n",
               why.c_str());
  return 3;
}

bool Configure(const Options& options) {
  engine::Debug::SetDebugBuild(options.development);
  engine::RuntimePlatform platform;
  if (!engine::Application::ParsePlatformName(options.platform, platform)) {
    std::fprintf(stderr, "nightlight: unknown platform '%s' (desktop, android or ios)\n",
                 options.platform.c_str());
    return false;
  }
  engine::Application::SetPlatform(platform);
  engine::Application::SetHeadless(options.headless);
  engine::Application::SetDataPath(options.assetsDir);
  engine::Application::SetPersistentDataPath(options.dataDir);
  engine::Application::SetTemporaryCachePath(options.cacheDir);
  const std::string logFile = options.logFile.empty()
                                  ? engine::Application::persistentDataPath() + "/nightlight.log"
                                  : options.logFile;
  engine::Debug::OpenLogFile(logFile);
  return true;
}

// --language: the language spoken from the first scene on (any case). A name the game does not
// know or does not offer is one line on the terminal and a refusal.
bool ChooseStartLanguage(const std::string& name) {
  if (name.empty()) return true;
  std::string offered;
  for (Kedo::Language lang : Kedo::Languages::available_languages())
    offered += (offered.empty() ? "" : ", ") + engine::EnumName(lang);
  const auto lang = engine::ParseEnum<Kedo::Language>(name, true);
  if (!lang || *lang == Kedo::Language::None) {
    std::fprintf(stderr, "nightlight: unknown language '%s' (offered: %s)\n", name.c_str(),
                 offered.c_str());
    return false;
  }
  if (!Kedo::Languages::IsAvailable(*lang)) {
    std::fprintf(stderr, "nightlight: the game does not offer %s (offered: %s)\n",
                 engine::EnumName(*lang).c_str(), offered.c_str());
    return false;
  }
  Kedo::InitLocalization::SetStartLanguage(*lang);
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
  if (!options.headless) {
    if (auto device = engine::detail::OpenSdlAudioDevice(&engine::detail::AudioOutput::Render)) {
      engine::detail::AudioOutput::SetDevice(std::move(device));
    }
  }
  return options.audioCapture.empty() ||
         engine::detail::AudioOutput::StartCapture(options.audioCapture);
}

int Run(const Options& options) {
  std::unique_ptr<engine::detail::SdlWindow> window;
  if (!options.headless) {
    if (!engine::detail::HasDisplay())
      return NoWindow("no display: DISPLAY and WAYLAND_DISPLAY are not set");
    std::string error;
    window = engine::detail::SdlWindow::Open({}, error);
    if (!window) return NoWindow(error);
  }
  app::ScreenshotSchedule screenshots;
  if (!screenshots.Start(options.screenshotAt, options.screenshotDir)) return 2;
  // A headless run that only takes pictures ends with the last one.
  const bool untilLastPicture = options.headless && !options.screenshotAt.empty() &&
                                options.frames < 0 && options.seconds < 0;
  std::unique_ptr<engine::FrameClock> clock;
  if (options.headless) {
    // Same seed, same steps: a headless run repeats exactly.
    clock = std::make_unique<engine::FixedStepClock>();
  } else {
    clock = std::make_unique<engine::RealClock>();
    engine::Random::InitState(static_cast<uint32_t>(std::time(nullptr)));
  }
  if (!SetUpAudio(options)) return 2;
  engine::Engine engine(std::move(clock));
  bool started = true;
  engine.Boot([&] { started = LoadStartScene(); });
  if (!started) return 1;
  engine::Debug::Log("Nightlight started in " + engine::SceneManager::GetActiveScene().name());
  if (window) {
    engine::Debug::Log(std::string("Window renderer: ") + window->rendererName() +
                       (window->vsync() ? ", vsync" : ""));
  }

  int frame = 0;
  while (!engine.quitRequested()) {
    if (options.frames >= 0 && frame >= options.frames) break;
    if (options.seconds >= 0 && engine::Time::unscaledTimeAsDouble() >= options.seconds) break;
    if (untilLastPicture && screenshots.done()) break;
    engine.RunFrame();
    ++frame;
    if (window) window->PaceFrame();
  }
  engine.SendApplicationQuit();
  engine::Prefs::Save();
  engine::detail::AudioOutput::Reset();  // closes the device and finishes the capture file
  engine::Debug::Log("Nightlight stopped after " + std::to_string(frame) + " frames");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Nightlight: a bedtime game"};
  Options options;
  app.add_flag("--headless", options.headless,
               "Run without a window, on a deterministic 1/60 s clock");
  app.add_option("--frames", options.frames, "Stop after this many frames")
      ->check(CLI::Range(0, 1000000000));
  app.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")
      ->check(CLI::Range(0.0, 1.0e9));
  app.add_option("--platform", options.platform, "Platform to emulate: desktop, android or ios")
      ->check(CLI::IsMember({"desktop", "android", "ios"}));
  app.add_option("--data-dir", options.dataDir,
                 "Folder for saved data (default ~/.local/share/nightlight)");
  app.add_option("--cache-dir", options.cacheDir,
                 "Folder for cached files (default ~/.cache/nightlight)");
  app.add_option("--assets-dir", options.assetsDir,
                 "Folder with build.json, scenes/ and Resources/")
      ->check(CLI::ExistingDirectory);
  app.add_option("--log-file", options.logFile, "Log file (default <data-dir>/nightlight.log)");
  app.add_flag("--development", options.development, "Development build: verbose diagnostics");
  app.add_option("--service-config", options.serviceConfig,
                 "Stand-in services: reachability, plug-in delays and failures (default "
                 "<assets-dir>/service-config.json)");
  app.add_option("--audio-capture", options.audioCapture,
                 "Also write everything the mixer plays to this WAV file");
  app.add_option("--screenshot-at", options.screenshotAt,
                 "Write a PNG of the frame at each of these game times in seconds (e.g. 1,2.5,10)")
      ->delimiter(',')
      ->check(CLI::Range(0.0, 1.0e9));
  app.add_option("--screenshot-dir", options.screenshotDir,
                 "Folder for the --screenshot-at pictures (default screenshots)");
  app.add_option("--language", options.language,
                 "Language from the first scene on, one the game offers (e.g. Russian, French)");
  CLI11_PARSE(app, argc, argv);
  if (!Configure(options)) return 2;
  if (!ChooseStartLanguage(options.language)) return 2;
  ApplyServiceConfig(options.serviceConfig);
  return Run(options);
}
