// The Nightlight executable: command line, backend choice and the main loop.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/scene.h"

namespace {

struct Options {
  bool headless = false;
  int frames = -1;
  bool development = false;
};

int Run(const Options& options) {
  engine::Debug::SetDebugBuild(options.development);
  std::unique_ptr<engine::FrameClock> clock;
  if (options.headless) {
    // Same seed, same steps: a headless run repeats exactly.
    clock = std::make_unique<engine::FixedStepClock>();
  } else {
    clock = std::make_unique<engine::RealClock>();
    engine::Random::InitState(static_cast<uint32_t>(std::time(nullptr)));
  }
  engine::Engine engine(std::move(clock));
  engine.Boot([] {
    auto scene = engine::SceneManager::CreateScene("InitScene");
    engine::SceneManager::SetActiveScene(scene);
  });
  engine::Debug::Log("Nightlight started in " + engine::SceneManager::GetActiveScene().name());
  int frame = 0;
  while (!engine.quitRequested() && (options.frames < 0 || frame < options.frames)) {
    engine.RunFrame();
    ++frame;
  }
  engine.SendApplicationQuit();
  engine::Debug::Log("Nightlight stopped after " + std::to_string(frame) + " frames");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Nightlight: a bedtime game"};
  Options options;
  app.add_flag("--headless", options.headless, "Run without a window, on a deterministic clock");
  app.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::Range(0, 1000000000));
  app.add_flag("--development", options.development, "Development build: verbose diagnostics");
  CLI11_PARSE(app, argc, argv);
  if (!options.headless && options.frames < 0) {
    // The windowed backend arrives with the rendering layer; until then run headless.
    std::fprintf(stderr, "The window is not available yet; running headless for 600 frames.\n");
    options.headless = true;
    options.frames = 600;
  }
  return Run(options);
}
