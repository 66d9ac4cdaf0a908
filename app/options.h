// The executable's command line: what each option sets, and the table that reads them.
//
// A new option is one field here and one line in AddOptions (options.cpp), plus a row in the
// README's option table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  int frames = -1;
  double seconds = -1.0;
  int width = 1560;  // --size: the window's size, and the headless screen's
  int height = 720;
  bool sizeGiven = false;  // --size given: the remembered window size is not used
  std::string platform = "desktop";
  std::string dataDir, cacheDir, assetsDir, logFile;
  std::string audioCapture;
  bool development = false;
  std::string serviceConfig;
  std::vector<double> screenshotAt;
  std::string screenshotDir = "screenshots";
  std::optional<uint64_t> monkeySeed;
  std::string recordInput;
  std::string replayInput;
  std::string language;   // --language: empty keeps the detected one
  bool autoplay = false;  // --autoplay: play the whole evening through taps, then stop
};

// A monkey run without --frames or --seconds lasts this many frames.
constexpr int kMonkeyFrames = 20000;

// Reads the command line into `options`. Returns the exit status when the program should stop
// now (--help, or a bad option, after printing why), else nothing.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace app
