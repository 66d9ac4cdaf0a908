// The running application: identity, platform, folders, and a few global switches.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The platform the game runs as. The desktop build emulates the mobile ones on request
// (--platform android|ios): mobile-only behaviour and the simulated SDKs then come alive.
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

class Application {
 public:
  // The bundle identifier, "com.veroruvuziv.nightlight".
  static const std::string& identifier();
  // The game's version, "1.0.0" unless a test or the service config's application.version set
  // another. Main thread only.
  static const std::string& version();
  // Sets the version text; empty restores "1.0.0".
  static void SetVersion(const std::string& version);
  // The name shown to players, "Nightlight".
  static const std::string& productName();
  // The publisher, "Veroruvuziv".
  static const std::string& companyName();

  // LinuxPlayer unless the executable's --platform or a test chose another.
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  // Android or IPhonePlayer.
  static bool isMobilePlatform();
  // Reads a --platform value: "desktop", "android" or "ios", ignoring ASCII case. Anything else
  // returns false, leaves `platform` alone and logs a warning.
  static bool ParsePlatformName(std::string_view name, RuntimePlatform& platform);

  // How the device reaches the internet; a backend setting (Wi-Fi by default) that tests change
  // while the game runs. Any thread may read it.
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Opens `url` in the desktop browser (xdg-open, detached), when a display is there and the
  // run is not headless. Only http, https and mailto addresses are opened; others are refused
  // with a warning. Always logs "OpenURL: <url>".
  static void OpenURL(const std::string& url);
  // The last address OpenURL accepted, opened or (headless) not; empty before the first.
  static std::string lastOpenedURL();
  // Headless runs never start other programs. True until the window backend says otherwise.
  static bool isHeadless();
  static void SetHeadless(bool headless);

  // Asks the running engine to stop after this frame and logs "Application.Quit". Nothing else
  // happens when no engine runs.
  static void Quit();

  // The frame rate the game asks for; -1 (or any value <= 0) lets the backend choose.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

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
