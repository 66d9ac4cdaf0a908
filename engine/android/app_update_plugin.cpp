/*
 * Simulates an app update check that reports to a Java listener. A call to check copies the
 * configured settings and starts a thread, which plays the whole flow with that copy, so a later
 * Configure affects only later checks. The settings are shared under a mutex, and the number of
 * checks is a separate atomic.
 */
#include "engine/android/app_update_plugin.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/android/java_class_registry.h"
#include "engine/android/listener_arg.h"
#include "engine/android/plugin_threads.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

std::mutex mutex;
AppUpdateSettings current;
std::atomic<int> checks{0};

NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  current = {};
  checks = 0;
});

// A false result from Sleep ends the flow at once, without the closing onSkippedAppUpdate.
void RunFlow(std::stop_token stop, const std::shared_ptr<AndroidJavaProxy>& listener,
             AppUpdateSettings s) {
  const char* plugin = AppUpdatePlugin::kClassName;
  if (!PluginThreads::Sleep(stop, s.delaySeconds)) return;
  if (s.updateAvailable) {
    InvokeListener(plugin, listener, "onBeginLoadAppUpdate", {JavaValue(s.totalBytes)});
    // Dividing before multiplying avoids overflow for huge totals, and the last step makes up the
    // lost remainder: 10 bytes in 3 steps report 3, 6 and 10.
    for (int step = 1; step <= s.progressSteps; ++step) {
      if (!PluginThreads::Sleep(stop, s.stepSeconds)) return;
      // Whole steps of the total; the last report is the total itself.
      const std::int64_t loaded =
          step == s.progressSteps ? s.totalBytes : s.totalBytes / s.progressSteps * step;
      InvokeListener(plugin, listener, "onLoadProgressAppUpdated", {JavaValue(loaded)});
    }
  }
  InvokeListener(plugin, listener, "onSkippedAppUpdate");
}

class AppUpdateBridgeClass : public SimulatedJavaClass {
 public:
  AppUpdateBridgeClass() : SimulatedJavaClass(AppUpdatePlugin::kClassName) {}

  JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
    if (method != "check") return SimulatedJavaClass::CallStatic(method, args);
    ExpectArgCount(name(), method, args, 1);
    auto listener = ListenerArg(method, args, AppUpdatePlugin::kListenerInterface);
    ++checks;
    const AppUpdateSettings s = AppUpdatePlugin::settings();
    Debug::Log(s.updateAvailable
                   ? "App update check: an update of " + std::to_string(s.totalBytes) + " bytes"
                   : std::string("App update check: no update"));
    // The lambda shares ownership of the listener, keeping it alive until the flow ends, and check
    // returns without waiting for it.
    PluginThreads::Start([listener, s](std::stop_token stop) { RunFlow(stop, listener, s); });
    return {};
  }
};

NL_JAVA_CLASS(AppUpdateBridgeClass, AppUpdatePlugin::kClassName);

}  // namespace

// Clamps its own copy before taking the lock. At least one step is required, because RunFlow
// divides by the step count.
void AppUpdatePlugin::Configure(AppUpdateSettings s) {
  s.totalBytes = std::max<std::int64_t>(s.totalBytes, 1);
  s.progressSteps = std::clamp(s.progressSteps, 1, 1000);
  s.delaySeconds = std::max(s.delaySeconds, 0.0);
  s.stepSeconds = std::max(s.stepSeconds, 0.0);
  std::lock_guard lock(mutex);
  current = s;
}

AppUpdateSettings AppUpdatePlugin::settings() {
  std::lock_guard lock(mutex);
  return current;
}

int AppUpdatePlugin::checkCount() { return checks.load(); }

}  // namespace engine::detail
