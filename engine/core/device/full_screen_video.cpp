// FullScreenVideo stand-in: the state the renderer draws, timed on unscaled time.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/core/device/video_sidecar.h"
#include "engine/core/frame_hooks.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/video.h"

namespace engine {
namespace {

constexpr double kDefaultDuration = 3.0;

// One video's state, guarded by `mutex`. `endsAt` is a moment on the unscaled clock, while
// `duration` is a length in seconds. Play fills the struct by position, so a field moved or added
// here must be moved or added there too.
struct State {
  bool playing = false;
  double endsAt = 0.0;
  double duration = 0.0;
  Color background;
  VideoControlMode controls = VideoControlMode::Full;
  VideoScalingMode scaling = VideoScalingMode::AspectFit;
  std::string path;
  double defaultDuration = kDefaultDuration;
};

std::mutex mutex;
State state;
// state.playing, readable without the mutex (written under it), so that the frame's check of a
// video's end takes no lock while none plays.
std::atomic<bool> anyPlaying{false};

// The caller holds the mutex, so the flag and its lock-free copy change together.
void SetPlaying(bool playing) {
  state.playing = playing;
  anyPlaying.store(playing, std::memory_order_release);
}

NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  // Also brings the default duration back to 3 seconds. The atomic copy lies outside `state`,
  // hence the separate call below.
  state = {};
  SetPlaying(false);
});

// The file of `path` inside the streaming-assets folder; nothing for a path that could leave it
// (absolute, "..", a root name). The path comes from settings, which may come from outside.
std::optional<std::string> Resolve(const std::string& path) {
  const std::filesystem::path relative(path);
  if (relative.has_root_path()) return std::nullopt;
  // Compares whole path components: "clips/../x.mp4" is refused, while "a..b.mp4" passes. An empty
  // path passes too and is left for Play to refuse.
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  return Application::streamingAssetsPath() + "/" + path;
}

// For "intro.mp4" this reads "intro.mp4.json". A clip without a sidecar takes the fallback
// silently; one with an unusable sidecar takes it with a warning.
double LengthOf(const std::string& file, double fallback) {
  const std::string sidecar = file + ".json";
  std::ifstream in(sidecar);
  if (!in) return fallback;
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (auto seconds = detail::ParseVideoSidecar(text.str(), error)) return *seconds;
  Debug::LogWarning("Video sidecar " + sidecar + " ignored: " + error);
  return fallback;
}

// Ends the video once its time is up, so the end is logged in the frame it happens.
void EndFinishedVideo() {
  if (!anyPlaying.load(std::memory_order_acquire)) return;
  std::lock_guard lock(mutex);
  // Checked again under the lock, because a Stop or a new Play may have come in since the atomic
  // was read. A stopped video therefore logs no finish.
  if (!state.playing || Time::unscaledTimeAsDouble() < state.endsAt) return;
  SetPlaying(false);
  Debug::Log("Full-screen video finished: " + state.path);
}

// The constant exists for its initialiser, which puts the hook into its place during static
// initialisation.
const bool registered = [] {
  detail::FrameHooks::Set(detail::FrameHook::kVideoEnd, EndFinishedVideo);
  return true;
}();

}  // namespace

bool FullScreenVideo::Play(const std::string& path, Color background, VideoControlMode controls,
                           VideoScalingMode scaling) {
  const std::optional<std::string> resolved = Resolve(path);
  if (!resolved) {
    Debug::LogError("Full-screen video refused: " + path +
                    ": only files inside the streaming-assets folder are played");
    return false;
  }
  const std::string& file = *resolved;
  std::error_code error;
  // An empty path would name the assets folder itself. The error_code overload reports a failed
  // lookup as false instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(file, error)) {
    Debug::LogError("Full-screen video not found: " + file);
    return false;
  }
  // Copied out under a short lock, so that the sidecar is read from disk without holding the
  // mutex.
  double fallback;
  {
    std::lock_guard lock(mutex);
    fallback = state.defaultDuration;
  }
  const double seconds = LengthOf(file, fallback);
  {
    std::lock_guard lock(mutex);
    // The assignment below replaces the whole state, so this setting has to be carried over. It is
    // read anew because it may have changed while the sidecar was being read.
    const double defaultDuration = state.defaultDuration;
    state = State{true,     Time::unscaledTimeAsDouble() + seconds,
                  seconds,  background,
                  controls, scaling,
                  file,     defaultDuration};
    SetPlaying(true);
  }
  Debug::Log("Full-screen video " + file + ": " + std::to_string(seconds) + " s, controls " +
             EnumName(controls) + ", scaling " + EnumName(scaling));
  return true;
}

bool FullScreenVideo::isPlaying() {
  std::lock_guard lock(mutex);
  // Looks at the time as well as the flag: a 3-second video begun at 10.0 counts as over from 13.0
  // on, even before the frame's hook has cleared the flag.
  return state.playing && Time::unscaledTimeAsDouble() < state.endsAt;
}

void FullScreenVideo::Stop() {
  std::lock_guard lock(mutex);
  // Only the flag changes; path, duration and modes keep the last video's values.
  SetPlaying(false);
}

Color FullScreenVideo::backgroundColor() {
  std::lock_guard lock(mutex);
  return state.background;
}

VideoControlMode FullScreenVideo::controlMode() {
  std::lock_guard lock(mutex);
  return state.controls;
}

VideoScalingMode FullScreenVideo::scalingMode() {
  std::lock_guard lock(mutex);
  return state.scaling;
}

std::string FullScreenVideo::path() {
  std::lock_guard lock(mutex);
  return state.path;
}

double FullScreenVideo::duration() {
  std::lock_guard lock(mutex);
  return state.duration;
}

double FullScreenVideo::defaultDuration() {
  std::lock_guard lock(mutex);
  return state.defaultDuration;
}

void FullScreenVideo::SetDefaultDuration(double seconds) {
  std::lock_guard lock(mutex);
  // Takes effect at the next Play, since a running video already has its end time. A negative
  // length becomes 0.
  state.defaultDuration = seconds < 0 ? 0 : seconds;
}

}  // namespace engine
