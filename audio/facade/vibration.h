// The phone's vibration through the native plug-in "com.veroruvuziv.nativevibration.Vibration".
// Only on Android and only while the player has it on. A plug-in that fails once switches
// vibration off for the rest of the run.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/groups/guarded_event.h"
#include "platform/application.h"

namespace Kedo::Audio {

class Vibration {
 public:
  static constexpr const char* native_android_class_name =
      "com.veroruvuziv.nativevibration.Vibration";
  static constexpr const char* settings_enabled = "vibroEnabled";
  static constexpr int code_invalid = -5;  // the plug-in is missing or failed
  static constexpr int code_unknown = -1;  // not read from the preferences yet
  static constexpr int code_disabled = 0;
  static constexpr int code_enabled = 1;

  static bool IsEnabled();
  // Raises OnVibroEnabled; a failed plug-in stays off whatever is asked.
  static void SetEnabled(bool enabled, bool save_settings = false);
  static void Vibrate(std::int64_t milliseconds);
  static void VibratePattern(const std::vector<std::int64_t>& pattern);
  static void Cancel();
  static bool IsAllowPlatform(engine::RuntimePlatform platform);
  static int valid_state();

  // Safe to add and remove from any thread.
  static GuardedEvent<bool>& OnVibroEnabled();
};

}  // namespace Kedo::Audio
