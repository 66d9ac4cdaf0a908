// The simulated vibration class "com.veroruvuziv.nativevibration.Vibration": static Vibrate(long
// ms), VibratePattern(long[] pattern) and Stop(). The desktop has no motor, so it logs each
// request and counts them for tests.
#pragma once

#include <cstdint>
#include <string>

namespace engine::detail {

class VibrationPlugin {
 public:
  static constexpr const char* kClassName = "com.veroruvuziv.nativevibration.Vibration";

  // Calls of "Vibrate", "VibratePattern" or "Stop" in this world.
  static int Count(const std::string& method);
  // Milliseconds asked for by Vibrate and the "on" parts of patterns.
  static std::int64_t totalMilliseconds();
};

}  // namespace engine::detail
