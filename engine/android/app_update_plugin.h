// The simulated update bridge "com.veroruvuziv.appupdate.AppUpdateBridge": check(listener) on a
// thread of its own either skips (onSkippedAppUpdate) or downloads: onBeginLoadAppUpdate(total),
// then onLoadProgressAppUpdated(loaded) in steps up to the total. A desktop has nothing to
// install, so a finished download ends the flow with onSkippedAppUpdate as well, which lets a
// caller waiting for the end go on.
#pragma once

#include <cstdint>

namespace engine::detail {

struct AppUpdateSettings {
  bool updateAvailable = false;         // false: skip
  std::int64_t totalBytes = 8'000'000;  // size of the simulated download
  int progressSteps = 4;                // progress reports, the last one at totalBytes
  double delaySeconds = 0.2;            // real time before the first answer
  double stepSeconds = 0.1;             // real time between progress reports
};

class AppUpdatePlugin {
 public:
  static constexpr const char* kClassName = "com.veroruvuziv.appupdate.AppUpdateBridge";
  static constexpr const char* kListenerInterface = "com.veroruvuziv.appupdate.AppUpdateListener";

  // Settings for the next checks; invalid numbers are clamped (steps 1..1000, bytes >= 1, times >=
  // 0).
  static void Configure(AppUpdateSettings settings);
  static AppUpdateSettings settings();
  // check calls so far in this world.
  static int checkCount();
};

}  // namespace engine::detail
