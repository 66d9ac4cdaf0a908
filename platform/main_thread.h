// The main thread, for code that may be called from other threads and must not touch scene
// objects there.
#pragma once

#include <functional>

namespace engine {

class MainThread {
 public:
  // True on the thread that runs the engine (the one that created it).
  static bool IsCurrent();
  // Runs `work` on the main thread early in the next frame (phase 2). Safe from any thread.
  // For the framework's own plumbing; game code hands work over through its next-frame queue.
  static void Post(std::function<void()> work);
};

}  // namespace engine
