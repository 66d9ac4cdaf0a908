#include "platform/application.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/engine.h"
#include "platform/log.h"
#include "platform/static_state.h"

#ifndef NIGHTLIGHT_SOURCE_ASSETS_DIR
#define NIGHTLIGHT_SOURCE_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

std::atomic<bool> editor{false};

// A folder chosen once: the override if set, else the environment, else the default.
struct Folder {
  const char* environmentVariable;
  std::string (*fallback)();
  bool create;
  std::string overridePath;
  std::string resolved;
  bool ready = false;
};

std::string HomeSubfolder(const char* xdgVariable, const char* homeRelative) {
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return std::string(xdg) + "/nightlight";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/" + homeRelative + "/nightlight";
}

std::mutex mutex;
Folder data{"NIGHTLIGHT_DATA_DIR", [] { return HomeSubfolder("XDG_DATA_HOME", ".local/share"); }, true, {}, {}};
Folder cache{"NIGHTLIGHT_CACHE_DIR", [] { return HomeSubfolder("XDG_CACHE_HOME", ".cache"); }, true, {}, {}};
Folder assets{"NIGHTLIGHT_ASSETS_DIR", [] { return std::string(NIGHTLIGHT_SOURCE_ASSETS_DIR); }, false, {}, {}};
std::string streaming;
bool streamingReady = false;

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
    if (error) Debug::LogError("Cannot create the folder " + f.resolved + ": " + error.message());
  }
  f.ready = true;
  return f.resolved;
}

void Override(Folder& f, const std::string& path) {
  std::lock_guard lock(mutex);
  f.overridePath = path;
  f.ready = false;
  streamingReady = false;
}

NL_STATIC_RESET([] {
  editor = false;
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

}  // namespace engine
