/*
 * Drives the native vibration plug-in and remembers whether it may be used. One shared code starts
 * as unknown, is read from the preferences on first need, and becomes invalid when a native call
 * fails; SetEnabled does not lift that. The three native calls go through one gate that checks the
 * platform, then the code, and creates the Java class on first use.
 */
#include "audio/facade/vibration.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "foundation/diagnostics/catched_exception.h"
#include "foundation/scheduling/next_frame_call.h"
#include "platform/android.h"
#include "platform/prefs.h"
#include "platform/static_state.h"

namespace Kedo::Audio {

namespace {
struct VibrationState {
  int valid_state = Vibration::code_unknown;
  std::optional<engine::AndroidJavaClass> java_class;
  // A static reset replaces this object as well, so a reference from OnVibroEnabled() must not be
  // kept across one.
  std::unique_ptr<GuardedEvent<bool>> on_vibro_enabled = std::make_unique<GuardedEvent<bool>>();
};
VibrationState& S() {
  static VibrationState state;
  return state;
}
NL_STATIC_RESET([] { S() = VibrationState(); });

void LoadState() {
  VibrationState& s = S();
  if (s.valid_state != Vibration::code_unknown) return;
  // With no saved value the default 1 applies and vibration starts enabled; a saved value other
  // than 1 disables it.
  s.valid_state = engine::Prefs::GetInt(Vibration::settings_enabled, 1) == 1
                      ? Vibration::code_enabled
                      : Vibration::code_disabled;
}

// Calls the plug-in's static method when vibration may run; a failure switches it off for good.
template <class Call>
void NativeCall(Call&& call) {
  // Comes first, so other platforms neither read the preference nor touch Java.
  if (!Vibration::IsAllowPlatform(engine::Application::platform())) return;
  LoadState();
  VibrationState& s = S();
  if (s.valid_state != Vibration::code_enabled) return;
  try {
    // Created inside the try block, so a missing class is handled like a failing call.
    if (!s.java_class) s.java_class.emplace(Vibration::native_android_class_name);
    call(*s.java_class);
  } catch (const std::exception& e) {
    s.valid_state = Vibration::code_invalid;
    CatchedException::Log(
        std::string("Vibration: ") + Vibration::native_android_class_name + " class not found!\n",
        e);
  }
}
}  // namespace

bool Vibration::IsEnabled() {
  LoadState();
  return S().valid_state == code_enabled;
}

// Does not load the preference, so it can still give code_unknown.
int Vibration::valid_state() { return S().valid_state; }

void Vibration::SetEnabled(bool enabled, bool save_settings) {
  if (save_settings) {
    // Written even after the plug-in has failed, so the choice is there for the next run.
    engine::Prefs::SetInt(settings_enabled, enabled ? 1 : 0);
    NextFrameCall::SavePrefs();
  }
  VibrationState& s = S();
  // Replacing the unknown code also keeps LoadState from later overwriting an unsaved choice with
  // the stored one.
  if (s.valid_state != code_invalid) s.valid_state = enabled ? code_enabled : code_disabled;
  OnVibroEnabled().Invoke("Vibration", enabled);
}

void Vibration::Vibrate(std::int64_t milliseconds) {
  NativeCall([milliseconds](const engine::AndroidJavaClass& java) {
    java.CallStatic("Vibrate", milliseconds);
  });
}

void Vibration::VibratePattern(const std::vector<std::int64_t>& pattern) {
  NativeCall([&pattern](const engine::AndroidJavaClass& java) {
    java.CallStatic("VibratePattern", engine::JavaValue::LongArray(pattern));
  });
}

void Vibration::Cancel() {
  NativeCall([](const engine::AndroidJavaClass& java) { java.CallStatic("Stop"); });
}

bool Vibration::IsAllowPlatform(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::Android;
}

GuardedEvent<bool>& Vibration::OnVibroEnabled() { return *S().on_vibro_enabled; }

}  // namespace Kedo::Audio
