/*
 * Answers "launch" by starting a plug-in thread that sleeps for the configured delay and then
 * calls one listener method. The outcome and delay sit in atomics, because callers may be on
 * different threads. Each launch copies both before its thread starts, so a later Configure
 * changes later launches and leaves running ones alone.
 */
#include "engine/android/review_plugin.h"

#include <atomic>

#include "engine/android/java_class_registry.h"
#include "engine/android/listener_arg.h"
#include "engine/android/plugin_threads.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

constexpr double kDefaultDelay = 0.5;
std::atomic<bool> failing{false};
std::atomic<double> delay{kDefaultDelay};
std::atomic<int> launches{0};

NL_STATIC_RESET([] {
  failing = false;
  delay = kDefaultDelay;
  launches = 0;
});

class ReviewBridgeClass : public SimulatedJavaClass {
 public:
  ReviewBridgeClass() : SimulatedJavaClass(ReviewPlugin::kClassName) {}

  JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
    if (method != "launch") return SimulatedJavaClass::CallStatic(method, args);
    ExpectArgCount(name(), method, args, 1);
    auto listener = ListenerArg(method, args, ReviewPlugin::kListenerInterface);
    // Counted after the argument count check, so a call with the wrong number of arguments throws
    // without being counted.
    ++launches;
    const bool fails = failing.load();
    const double seconds = delay.load();
    Debug::Log(std::string("Review flow launched; it will ") + (fails ? "fail" : "complete") +
               " in " + std::to_string(seconds) + " s");
    PluginThreads::Start([listener, fails, seconds](std::stop_token stop) {
      // Sleep returns false once the thread is asked to stop, so a static reset during the delay
      // ends the flow with no callback.
      if (!PluginThreads::Sleep(stop, seconds)) return;
      InvokeListener(ReviewPlugin::kClassName, listener, fails ? "onFailed" : "onComplete");
    });
    return {};
  }
};

NL_JAVA_CLASS(ReviewBridgeClass, ReviewPlugin::kClassName);

}  // namespace

void ReviewPlugin::Configure(bool fails, double delaySeconds) {
  failing = fails;
  // A negative delay becomes 0, which under a running engine still waits for a later frame.
  delay = delaySeconds < 0 ? 0 : delaySeconds;
}
bool ReviewPlugin::fails() { return failing.load(); }
double ReviewPlugin::delaySeconds() { return delay.load(); }
int ReviewPlugin::launchCount() { return launches.load(); }

}  // namespace engine::detail
