// Threads of the simulated plug-ins: real plug-ins answer on threads of their own, so ours do
// too. Every thread is stopped and joined when the static state resets (between test worlds)
// and at exit, so no callback outlives the world that asked for it.
//
// A plug-in thread started while an engine runs keeps that engine's time: its waits count the
// engine's unscaled seconds and end at the start of a frame (phase 2, before the main-thread
// queue is drained), and that frame waits until the thread waits again or ends. What a
// listener hands to the main thread therefore arrives in the same frame on every run, however
// fast the frames come (headless runs go many times faster than real time) and however the
// threads are scheduled.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/android.h"

namespace engine::detail {

class PluginThreads {
 public:
  // Runs `work` on a new thread. Called on the main thread of a running engine, it returns
  // once the work first waits or ends.
  static void Start(std::function<void(std::stop_token)> work);
  // On a plug-in thread: waits `seconds` (of the engine's unscaled time for a thread started
  // under an engine, else real seconds); false when the thread was asked to stop first. A wait
  // of 0 under an engine still ends in a later frame.
  static bool Sleep(std::stop_token stop, double seconds);
  // Stops and joins every thread (also done by the static reset).
  static void JoinAll();
  // How many plug-in threads are waiting for their engine's time (for tests).
  static int waitingCount();
};

// Calls a listener method the way a plug-in does: an exception from the listener is logged as
// "<plugin>: listener <interface>.<method> failed" plus the exception, never passed on.
void InvokeListener(const std::string& plugin, const std::shared_ptr<AndroidJavaProxy>& listener,
                    const std::string& method, const JavaArgs& args = {});

}  // namespace engine::detail
