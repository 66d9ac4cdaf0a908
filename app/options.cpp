/*
 * Turns the command line into an Options value with CLI11. AddOptions binds each option to a
 * field, so parsing writes straight into the caller's struct and an option not given keeps its
 * default. The validators see each value as text and answer with an empty string to accept it or a
 * message to refuse it. Size and monkey seed pass through Raw first, and ParseOptions moves them
 * over once parsing has succeeded.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// Fits a 32-bit int, whose largest value is 2147483647.
constexpr int kMaxFrames = 1000000000;
constexpr double kMaxSeconds = 1.0e9;
constexpr int kMaxSide = 16384;

// CLI11's range message, for numbers it would let through: NaN passes every comparison, and
// infinity is no time to stop at.
std::string NotInRange(const std::string& text, const std::string& min, const std::string& max) {
  return "Value " + text + " not in range " + min + " to " + max;
}

// Checks the text itself, with both bounds included. The lambda copies min and max because it runs
// during parsing, long after this call has returned.
CLI::Validator FiniteNumber(double min, double max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The whole text must be the number: "2.5s" stops at the s and is refused, and so is a
        // text in which strtod finds no number at all.
        if (end == text.c_str() || *end != '\0') return "Value " + text + " is not a number";
        // strtod reads "nan" and "inf" as valid numbers and turns "1e999" into infinity, so
        // finiteness has to be tested apart from the bounds.
        if (!std::isfinite(value) || value < min || value > max)
          return NotInRange(text, std::to_string(min), std::to_string(max));
        return {};
      },
      "NUMBER in [" + std::to_string(min) + " - " + std::to_string(max) + "]");
}

template <class T>
CLI::Validator WholeNumber(T min, T max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        T value{};
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(text.data(), last, value);
        // An overflowing number still has all its digits consumed, so it passes this test and gets
        // the range message below. "12.5" stops at the point and is refused here.
        if (end != last || (error != std::errc() && error != std::errc::result_out_of_range))
          return "Value " + text + " is not a whole number";
        // from_chars leaves value untouched on overflow. For 99999999999 as an int it would still
        // be 0, inside a range that starts at 0, so the error code must be tested as well.
        if (error == std::errc::result_out_of_range || value < min || value > max)
          return NotInRange(text, std::to_string(min), std::to_string(max));
        return {};
      },
      "WHOLE NUMBER in [" + std::to_string(min) + " - " + std::to_string(max) + "]");
}

// "1560x720" into its two sides; false for anything else.
bool ReadSize(const std::string& text, int& width, int& height) {
  // For "1560x720" x is 4: the width is read from the first four characters and the height from
  // the three after the x.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* first = text.data();
  const char* middle = first + x;
  const char* last = first + text.size();
  const auto w = std::from_chars(first, middle, width);
  const auto h = std::from_chars(middle + 1, last, height);
  // Both reads must end exactly at their limits, so "1560x720x2" fails at the second x and "x720"
  // fails for want of a width. The two outputs may already have been written when the answer is
  // false.
  return w.ec == std::errc() && w.ptr == middle && h.ec == std::errc() && h.ptr == last &&
         width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide;
}

CLI::Validator ScreenSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int width = 0, height = 0;
        if (ReadSize(text, width, height)) return {};
        return "Value " + text + " is not a size WxH with sides from 1 to " +
               std::to_string(kMaxSide);
      },
      "WxH");
}

const char* kEnvironment =
    "Environment:\n"
    "  NIGHTLIGHT_DATA_DIR     saved data, as --data-dir (default ~/.local/share/nightlight)\n"
    "  NIGHTLIGHT_CACHE_DIR    cached files, as --cache-dir (default ~/.cache/nightlight)\n"
    "  NIGHTLIGHT_ASSETS_DIR   the game's assets, as --assets-dir (default the source tree's "
    "assets/)\n"
    "The options win over the environment.";

// What is read as text first and then checked or split.
struct Raw {
  std::string size;
  // Negative means no seed was given; the option's check admits only 0 and up, so no real seed can
  // collide with it.
  int64_t monkeySeed = -1;
};

// CLI11 keeps references to o and raw and fills them during parse, so both must outlive that call.
void AddOptions(CLI::App& cli, Options& o, Raw& raw) {
  cli.add_flag("--headless", o.headless, "Run without a window, on a deterministic 1/60 s clock");
  cli.add_option("--frames", o.frames, "Stop after this many frames")
      ->check(WholeNumber(0, kMaxFrames));
  cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")
      ->check(FiniteNumber(0.0, kMaxSeconds));
  cli.add_option("--size", raw.size,
                 "The window's size, and the headless screen's (default 1560x720)")
      ->check(ScreenSize());
  cli.add_option("--platform", o.platform, "Platform to emulate: desktop, android or ios")
      ->check(CLI::IsMember({"desktop", "android", "ios"}));
  cli.add_option("--data-dir", o.dataDir,
                 "Folder for saved data (default ~/.local/share/nightlight)");
  cli.add_option("--cache-dir", o.cacheDir,
                 "Folder for cached files (default ~/.cache/nightlight)");
  cli.add_option("--assets-dir", o.assetsDir, "Folder with build.json, scenes/ and Resources/")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--log-file", o.logFile, "Log file (default <data-dir>/nightlight.log)");
  cli.add_flag("--development", o.development, "Development build: verbose diagnostics");
  cli.add_option("--service-config", o.serviceConfig,
                 "Stand-in services: reachability, plug-in delays and failures (default "
                 "<assets-dir>/service-config.json)");
  cli.add_option("--audio-capture", o.audioCapture,
                 "Also write everything the mixer plays to this WAV file");
  // The delimiter splits "1,2.5,10" into three values, and the number check runs on each of them.
  cli.add_option("--screenshot-at", o.screenshotAt,
                 "Write a PNG of the frame at each of these game times in seconds (e.g. 1,2.5,10)")
      ->delimiter(',')
      ->check(FiniteNumber(0.0, kMaxSeconds));
  cli.add_option("--screenshot-dir", o.screenshotDir,
                 "Folder for the --screenshot-at pictures (default screenshots)");
  cli.add_option("--language", o.language,
                 "Language from the first scene on, one the game offers (e.g. Russian, French)");
  // The pointer is kept so that the options added below can exclude this one; monkey, replay and
  // autoplay each drive the input, and no two may be given together.
  auto* monkey =
      cli.add_option("--monkey", raw.monkeySeed,
                     "Random taps, keys, pauses and resizes from this seed; stops at the first "
                     "error line (default " +
                         std::to_string(kMonkeyFrames) + " frames)")
          ->check(WholeNumber<int64_t>(0, INT64_MAX));
  cli.add_option("--record-input", o.recordInput,
                 "Write every input event with its frame to this file (docs/input-recording.md)");
  auto* replay = cli.add_option("--replay-input", o.replayInput,
                                "Play a recorded input file back, headless, frame for frame")
                     ->check(CLI::ExistingFile)
                     ->excludes(monkey);
  cli.add_flag("--autoplay", o.autoplay,
               "Play the whole evening as a child would (every window, every room to its lamp), "
               "one line per room; exit 0 when the title view is back")
      ->excludes(monkey)
      ->excludes(replay);
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  CLI::App cli{"Nightlight: a bedtime game"};
  cli.footer(kEnvironment);
  Raw raw;
  AddOptions(cli, options, raw);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Prints the help or the error and gives the matching status. For --help that is 0, but the
    // optional still holds a value, so main stops there too.
    return cli.exit(error);
  }
  // ScreenSize has already accepted this text, so reading it again succeeds and sizeGiven becomes
  // true. Without --size the default sides stand and sizeGiven stays false.
  if (!raw.size.empty()) options.sizeGiven = ReadSize(raw.size, options.width, options.height);
  if (raw.monkeySeed >= 0) options.monkeySeed = static_cast<uint64_t>(raw.monkeySeed);
  if (!options.replayInput.empty()) options.headless = true;  // a replay runs on the fixed clock
  return std::nullopt;
}

}  // namespace app
