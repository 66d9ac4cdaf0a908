/*
 * Keeps the process-wide facts about the running application: its folders, platform, reachability,
 * frame rate, version and last opened address. Folder getters are lazy: the first call picks a
 * path and keeps it until an override marks it stale. Simple flags are atomics, while the folder
 * strings and the last address sit behind one mutex each. The blocks given to NL_STATIC_RESET put
 * the changeable state back to its defaults. OpenURL logs, checks and records an address before it
 * considers starting a browser.
 */
#include "platform/application.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/engine.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/static_state.h"

#ifndef NIGHTLIGHT_SOURCE_ASSETS_DIR
// Without a folder from the build, assets are looked for relative to the working directory.
#define NIGHTLIGHT_SOURCE_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

std::atomic<bool> editor{false};

// A folder chosen once: the override if set, else the environment, else the default.
struct Folder {
  const char* environmentVariable;
  std::string (*fallback)();
  // Whether Resolve makes the folder when it is absent; the assets folder is only ever looked up.
  bool create;
  std::string overridePath;
  // Meaningful only while `ready` is true. Both are read and written under `mutex`.
  std::string resolved;
  bool ready = false;
};

// With XDG_DATA_HOME=/x the data folder is /x/nightlight. Without it, HOME=/home/me gives
// /home/me/.local/share/nightlight, and with no HOME either the path starts at /tmp. A variable
// set to nothing counts as unset.
std::string HomeSubfolder(const char* xdgVariable, const char* homeRelative) {
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg)
    return std::string(xdg) + "/nightlight";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/" + homeRelative + "/nightlight";
}

// Guards the three folders and the streaming path built from one of them.
std::mutex mutex;
Folder data{"NIGHTLIGHT_DATA_DIR",
            [] { return HomeSubfolder("XDG_DATA_HOME", ".local/share"); },
            true,
            {},
            {}};
Folder cache{
    "NIGHTLIGHT_CACHE_DIR", [] { return HomeSubfolder("XDG_CACHE_HOME", ".cache"); }, true, {}, {}};
Folder assets{"NIGHTLIGHT_ASSETS_DIR",
              [] { return std::string(NIGHTLIGHT_SOURCE_ASSETS_DIR); },
              false,
              {},
              {}};
std::string streaming;
// False whenever `streaming` may be out of date; Override clears it for each folder, since
// rebuilding the path costs little.
bool streamingReady = false;

// The result refers to the folder's own string, whose text is replaced by the first request after
// an override. The environment is read once per resolution, so a later change to a variable goes
// unnoticed until then.
const std::string& Resolve(Folder& f) {
  std::lock_guard lock(mutex);
  if (f.ready) return f.resolved;
  if (!f.overridePath.empty()) {
    f.resolved = f.overridePath;
  } else if (const char* env = std::getenv(f.environmentVariable); env && *env) {
    f.resolved = env;
  } else {
    f.resolved = f.fallback();
  }
  if (f.create) {
    std::error_code error;
    std::filesystem::create_directories(f.resolved, error);
    // A failed creation is only logged. The path is still returned and marked ready, so the
    // message appears once per resolution and not on every call.
    if (error) Debug::LogError("Cannot create the folder " + f.resolved + ": " + error.message());
  }
  f.ready = true;
  return f.resolved;
}

void Override(Folder& f, const std::string& path) {
  std::lock_guard lock(mutex);
  f.overridePath = path;
  // The new path is not resolved or created here but at the next request. An empty path removes
  // the override, which brings back the environment variable or the default.
  f.ready = false;
  streamingReady = false;
}

NL_STATIC_RESET([] {
  editor = false;
  // Clearing the overrides also drops the resolved paths, so the next request reads the
  // environment afresh.
  for (Folder* f : {&data, &cache, &assets}) Override(*f, {});
});

}  // namespace

bool Application::isEditor() { return editor.load(); }
void Application::SetIsEditor(bool value) { editor.store(value); }
bool Application::isPlaying() { return Engine::Current() != nullptr; }

const std::string& Application::persistentDataPath() { return Resolve(data); }
const std::string& Application::temporaryCachePath() { return Resolve(cache); }
const std::string& Application::dataPath() { return Resolve(assets); }

const std::string& Application::streamingAssetsPath() {
  // Fetched before the lock is taken: dataPath() locks the same mutex, which is not recursive, so
  // the other order would deadlock.
  const std::string& root = dataPath();
  std::lock_guard lock(mutex);
  if (!streamingReady) {
    streaming = root + "/StreamingAssets";
    streamingReady = true;
  }
  return streaming;
}

void Application::SetPersistentDataPath(const std::string& path) { Override(data, path); }
void Application::SetTemporaryCachePath(const std::string& path) { Override(cache, path); }
void Application::SetDataPath(const std::string& path) { Override(assets, path); }

// ---- Identity, platform, reachability, frame rate --------------------------------------------

namespace {

std::atomic<RuntimePlatform> runtimePlatform{RuntimePlatform::LinuxPlayer};
std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
std::atomic<int> frameRate{-1};
// Starts true, so OpenURL launches nothing until SetHeadless(false) is called.
std::atomic<bool> headless{true};
std::mutex urlMutex;
std::string lastURL;

NL_STATIC_RESET([] {
  runtimePlatform = RuntimePlatform::LinuxPlayer;
  reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  frameRate = -1;
  headless = true;
  std::lock_guard lock(urlMutex);
  lastURL.clear();
});

// Changes only A to Z and ignores the locale, so schemes and platform names compare the same
// everywhere.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// Outside input made safe for one log line: printable ASCII, cut short.
std::string Printable(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string out;
  for (char c : text.substr(0, kLongest)) out += c >= ' ' && c <= '~' ? c : '?';
  if (text.size() > kLongest) out += "...";
  return out;
}

}  // namespace

const std::string& Application::identifier() {
  static const std::string kIdentifier = "com.veroruvuziv.nightlight";
  return kIdentifier;
}
namespace {
constexpr const char* kDefaultVersion = "1.0.0";
// A function-local static is built on first use, so it exists whenever the reset block or a getter
// asks for it.
std::string& VersionText() {
  static std::string text = kDefaultVersion;
  return text;
}
NL_STATIC_RESET([] { VersionText() = kDefaultVersion; });
}  // namespace

const std::string& Application::version() { return VersionText(); }
void Application::SetVersion(const std::string& version) {
  // An empty version restores the default instead of leaving the application without one.
  VersionText() = version.empty() ? std::string(kDefaultVersion) : version;
}
const std::string& Application::productName() {
  static const std::string kProductName = "Nightlight";
  return kProductName;
}
const std::string& Application::companyName() {
  static const std::string kCompanyName = "Veroruvuziv";
  return kCompanyName;
}

RuntimePlatform Application::platform() { return runtimePlatform.load(); }
void Application::SetPlatform(RuntimePlatform platform) { runtimePlatform.store(platform); }

bool Application::isMobilePlatform() {
  const RuntimePlatform current = platform();
  return current == RuntimePlatform::Android || current == RuntimePlatform::IPhonePlayer;
}

// Case is ignored, so "iOS" matches "ios". On an unknown name `platform` keeps the value the
// caller gave it.
bool Application::ParsePlatformName(std::string_view name, RuntimePlatform& platform) {
  struct Named {
    std::string_view name;
    RuntimePlatform platform;
  };
  static constexpr std::array<Named, 3> kPlatforms{{{"desktop", RuntimePlatform::LinuxPlayer},
                                                    {"android", RuntimePlatform::Android},
                                                    {"ios", RuntimePlatform::IPhonePlayer}}};
  for (const Named& candidate : kPlatforms) {
    if (EqualsIgnoringCase(name, candidate.name)) {
      platform = candidate.platform;
      return true;
    }
  }
  Debug::LogWarning("Unknown platform '" + Printable(name) + "': expected desktop, android or ios");
  return false;
}

NetworkReachability Application::internetReachability() { return reachability.load(); }
void Application::SetInternetReachability(NetworkReachability value) { reachability.store(value); }

int Application::targetFrameRate() { return frameRate.load(); }
void Application::SetTargetFrameRate(int framesPerSecond) { frameRate.store(framesPerSecond); }

void Application::Quit() {
  Debug::Log("Application.Quit");
  // Only asks the running engine to quit; with no engine current, the log line is the sole effect.
  if (Engine* running = Engine::Current()) running->RequestQuit();
}

// ---- OpenURL ---------------------------------------------------------------------------------

namespace {

// The scheme of an absolute address ("HTTPS" of "HTTPS://example.org"); empty when the text
// does not start with one. A scheme starts with a letter, so no address reaches xdg-open
// looking like one of its options.
std::string_view SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  // A colon in first place would leave an empty scheme, so it is treated like no colon at all.
  if (colon == std::string_view::npos || colon == 0) return {};
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (!isLetter(url[0])) return {};
  for (char c : url.substr(0, colon)) {
    if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return url.substr(0, colon);
}

bool HasControlCharacters(std::string_view url) {
  for (char c : url) {
    // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
    // and count as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

// The address as the log shows it: without query or fragment (they may carry keys or personal
// data), and for web addresses without user info, as web requests are logged.
std::string LoggedAddress(std::string_view url) {
  const std::string_view scheme = SchemeOf(url);
  if (EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https"))
    return WebRequest::RedactedUrl(url);
  return std::string(url.substr(0, url.find_first_of("?#")));
}

// Logs why an address is not opened; returns whether it may be.
bool MayOpen(std::string_view url) {
  // The list is one of permitted schemes, so file addresses and application-specific ones are
  // refused without being named. Warnings quote at most the scheme, cut down by Printable.
  constexpr const char* kAllowed = "; only http, https and mailto addresses are opened";
  const std::string_view scheme = SchemeOf(url);
  if (scheme.empty()) {
    Debug::LogWarning(std::string("OpenURL: refused an address without a scheme") + kAllowed);
    return false;
  }
  if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https") &&
      !EqualsIgnoringCase(scheme, "mailto")) {
    Debug::LogWarning("OpenURL: refused the scheme '" + Printable(scheme) + "'" + kAllowed);
    return false;
  }
  if (HasControlCharacters(url)) {
    Debug::LogWarning("OpenURL: refused an address with control characters");
    return false;
  }
  return true;
}

bool DisplayAvailable() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    // A variable that is set but empty names no display.
    if (const char* value = std::getenv(variable); value && *value) return true;
  }
  return false;
}

// Starts xdg-open on `url` straight from an argument vector: no shell ever sees the address.
// The child gets a session of its own (a Ctrl-C in the game's terminal leaves the browser
// alone); a small thread reaps it so that the game never waits for it.
void LaunchBrowser(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads from /dev/null, so it cannot take input typed into the game's terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t noSignals;
  sigemptyset(&noSignals);
  // A child inherits the signal mask of the thread that spawns it; the empty mask keeps signals
  // blocked here from staying blocked there.
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  // The flags switch these settings on; without the second one the mask above would be ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);

  // The argument vector wants writable char pointers, so both texts are local copies that live
  // until the spawn call returns.
  std::string program = "xdg-open";
  std::string address = url;
  char* arguments[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  // Looks the program up in PATH. Failure comes back as the return value, not through errno.
  const int error =
      posix_spawnp(&child, program.c_str(), &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Debug::LogWarning("OpenURL: cannot start xdg-open: " + std::system_category().message(error));
    return;
  }
  Debug::Log("OpenURL: handed to xdg-open");
  // `child` is captured by value because the thread outlives this call. Until it is waited for, a
  // finished child stays a zombie; a wait interrupted by a signal is tried again.
  std::thread([child] {
    while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

void Application::OpenURL(const std::string& url) {
  Debug::Log("OpenURL: " + LoggedAddress(url));
  // A refused address leaves lastURL as it was.
  if (!MayOpen(url)) return;
  {
    std::lock_guard lock(urlMutex);
    // Recorded before the headless and display checks, so lastOpenedURL() also reports addresses
    // that were accepted but never handed to a browser.
    lastURL = url;
  }
  if (isHeadless() || !DisplayAvailable()) return;
  LaunchBrowser(url);
}

// Returns a copy, since another thread may replace the string once the lock is gone.
std::string Application::lastOpenedURL() {
  std::lock_guard lock(urlMutex);
  return lastURL;
}

bool Application::isHeadless() { return headless.load(); }
void Application::SetHeadless(bool value) { headless.store(value); }

}  // namespace engine
