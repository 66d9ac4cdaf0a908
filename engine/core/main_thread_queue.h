// The engine's own hand-over from worker threads (network, audio device, simulated plug-ins)
// to the main thread. Drained in phase 2 of every frame. Game and framework code use the
// framework's next-frame queue instead.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace engine::detail {

// The thread that runs the engine: set when an engine is made.
extern std::atomic<std::thread::id> g_mainThread;

class MainThreadQueue {
 public:
  // Safe from any thread. Work posted while the queue drains runs in the next frame.
  static void Post(std::function<void()> work);
  // Runs everything posted before this call. Main thread only.
  static void Drain();
  static size_t PendingCount();
  static void Clear();
};

}  // namespace engine::detail
