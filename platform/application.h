// The running application: identity, platform, folders, and a few global switches.
#pragma once

#include <string>

namespace engine {

class Application {
 public:
  // False unless a test switches the editor branches on.
  static bool isEditor();
  static void SetIsEditor(bool editor);
  // True while the engine runs frames.
  static bool isPlaying();

  // Where the game keeps its saved data (the preference store, records). Created on first use.
  // Desktop default: $XDG_DATA_HOME/nightlight (~/.local/share/nightlight); overridden by
  // NIGHTLIGHT_DATA_DIR or the executable's --data-dir.
  static const std::string& persistentDataPath();
  // Where the game keeps files it can download again. Desktop default:
  // $XDG_CACHE_HOME/nightlight (~/.cache/nightlight); NIGHTLIGHT_CACHE_DIR, --cache-dir.
  static const std::string& temporaryCachePath();
  // The packaged assets folder (assets/): the source tree's, or NIGHTLIGHT_ASSETS_DIR,
  // or --assets-dir.
  static const std::string& dataPath();
  // Read-only files shipped with the game: <dataPath>/StreamingAssets.
  static const std::string& streamingAssetsPath();

  // Overrides, set by the executable's options and by tests (an empty value restores the
  // default).
  static void SetPersistentDataPath(const std::string& path);
  static void SetTemporaryCachePath(const std::string& path);
  static void SetDataPath(const std::string& path);
};

}  // namespace engine
