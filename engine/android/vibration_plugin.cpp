/*
 * Checks each vibration request, then records it under a mutex and logs it; nothing is played. The
 * counts per method and the summed milliseconds change together in Record, and the accessors read
 * them under the same mutex. Validation comes before Record, so a rejected call leaves both totals
 * untouched.
 */
#include "engine/android/vibration_plugin.h"

#include <map>
#include <mutex>

#include "engine/android/java_class_registry.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

std::mutex mutex;
std::map<std::string, int, std::less<>> counts;
std::int64_t milliseconds = 0;

NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  counts.clear();
  milliseconds = 0;
});

void Record(const std::string& method, std::int64_t ms) {
  std::lock_guard lock(mutex);
  ++counts[method];
  milliseconds += ms;
}

// A pattern alternates off and on times, starting with a pause, as Android's vibrator has it.
std::int64_t OnTime(const JavaArgs& pattern) {
  std::int64_t on = 0;
  // Starts at index 1 to skip the leading pause: {100, 200, 50, 300} gives 200 + 300 = 500. An
  // empty or one-step pattern gives 0.
  for (size_t i = 1; i < pattern.size(); i += 2) on += pattern[i].As<std::int64_t>();
  return on;
}

class VibrationClass : public SimulatedJavaClass {
 public:
  VibrationClass() : SimulatedJavaClass(VibrationPlugin::kClassName) {}

  JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
    if (method == "Vibrate") {
      ExpectArgCount(name(), method, args, 1);
      const auto ms = Arg<std::int64_t>(method, args, 0);
      if (ms < 0) ThrowIllegalArgument("Vibrate: negative duration " + std::to_string(ms));
      Record(method, ms);
      Debug::Log("Vibration: Vibrate " + std::to_string(ms) + " ms");
    } else if (method == "VibratePattern") {
      ExpectArgCount(name(), method, args, 1);
      const auto pattern = Arg<JavaArgs>(method, args, 0);
      for (const JavaValue& step : pattern) {
        // Checking every step first turns a wrong element type into IllegalArgumentException,
        // before OnTime reads the values as 64-bit integers.
        if (!step.Is<std::int64_t>()) ThrowIllegalArgument("VibratePattern needs a long[]");
      }
      Record(method, OnTime(pattern));
      Debug::Log("Vibration: VibratePattern of " + std::to_string(pattern.size()) + " steps");
    } else if (method == "Stop") {
      ExpectArgCount(name(), method, args, 0);
      // Stop raises its own count but adds 0 ms to the total.
      Record(method, 0);
      Debug::Log("Vibration: Stop");
    } else {
      return SimulatedJavaClass::CallStatic(method, args);
    }
    return {};
  }
};

NL_JAVA_CLASS(VibrationClass, VibrationPlugin::kClassName);

}  // namespace

int VibrationPlugin::Count(const std::string& method) {
  std::lock_guard lock(mutex);
  const auto found = counts.find(method);
  // find is used instead of operator[], so asking about a method that was not called returns 0
  // without adding an entry.
  return found == counts.end() ? 0 : found->second;
}

std::int64_t VibrationPlugin::totalMilliseconds() {
  std::lock_guard lock(mutex);
  return milliseconds;
}

}  // namespace engine::detail
