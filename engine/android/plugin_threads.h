// Threads of the simulated plug-ins: real plug-ins answer on threads of their own, so ours do
// too. Every thread is stopped and joined when the static state resets (between test worlds)
// and at exit, so no callback outlives the world that asked for it.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/android.h"

namespace engine::detail {

class PluginThreads {
 public:
  // Runs `work` on a new thread.
  static void Start(std::function<void(std::stop_token)> work);
  // Waits `seconds` of real time, or of the engine's unscaled time once FollowEngineClock is on;
  // false when the thread was asked to stop first.
  static bool Sleep(std::stop_token stop, double seconds);
  // Headless runs go many times faster than real time: there the plug-ins' delays count the
  // engine's unscaled time, which PublishEngineTime hands over every frame, so that an answer
  // due after 0.2 s comes about 12 frames later and not thousands of frames later.
  static void FollowEngineClock(bool follow);
  static void PublishEngineTime(double unscaledTime);
  // Stops and joins every thread (also done by the static reset).
  static void JoinAll();
};

// Calls a listener method the way a plug-in does: an exception from the listener is logged as
// "<plugin>: listener <interface>.<method> failed" plus the exception, never passed on.
void InvokeListener(const std::string& plugin, const std::shared_ptr<AndroidJavaProxy>& listener,
                    const std::string& method, const JavaArgs& args = {});

}  // namespace engine::detail
