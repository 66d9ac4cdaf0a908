/*
 * Checks made on the file system, each answering true or false and reporting what it finds wrong.
 * Folders named by options are reported on stderr, missing scene files in the engine's log. The
 * calls take error codes, so a path the system refuses gives a false answer, not an exception.
 */
#include "app/start_checks.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/scenes/build_settings.h"
#include "platform/log.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Makes `path` unless it is there; false (after one line) when it cannot be a folder.
bool UsableFolder(const char* what, const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  std::error_code isFolder;
  // Whether a folder is there now decides the result, not whether creating it reported an error.
  if (fs::is_directory(path, isFolder)) return true;
  // Prefers the reason creation failed, then the reason the path could not be examined. If neither
  // gave one, the path exists as something other than a folder.
  if (!error) error = isFolder ? isFolder : std::make_error_code(std::errc::not_a_directory);
  std::fprintf(stderr, "nightlight: cannot use %s %s: %s\n", what, path.c_str(),
               error.message().c_str());
  return false;
}

}  // namespace

bool FoldersUsable(const Options& options) {
  // The default folders are the engine's to make (and to complain about).
  return (options.dataDir.empty() || UsableFolder("the data folder", options.dataDir)) &&
         (options.cacheDir.empty() || UsableFolder("the cache folder", options.cacheDir));
}

bool CaptureFolderExists(const Options& options) {
  if (options.audioCapture.empty()) return true;
  fs::path folder = fs::path(options.audioCapture).parent_path();
  // A bare name such as "take.wav" has no parent path, so the current folder is the one to check.
  if (folder.empty()) folder = ".";
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  std::fprintf(stderr, "nightlight: cannot write the audio capture %s: there is no folder %s\n",
               options.audioCapture.c_str(), folder.c_str());
  return false;
}

bool BuildScenesPresent() {
  bool present = true;
  for (const std::string& name : engine::detail::BuildSettings::SceneNames()) {
    const std::string file = engine::detail::BuildSettings::SceneFile(name);
    std::error_code error;
    // Carries on after a missing file, so one run logs all of them.
    if (fs::is_regular_file(file, error)) continue;
    engine::Debug::LogError("The build lists the scene " + name + ", but " + file + " is missing");
    present = false;
  }
  return present;
}

}  // namespace app
