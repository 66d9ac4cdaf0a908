/*
 * Hands callbacks from posting threads to the main thread through two vectors. Post appends to
 * queued under the mutex; Drain swaps it with running and calls the entries after releasing the
 * lock, so a callback can itself call Post without deadlocking.
 */
#include "engine/core/main_thread_queue.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/lifecycle.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {
std::mutex mutex;
std::vector<std::function<void()>> queued;   // guarded by mutex
std::vector<std::function<void()>> running;  // main thread only
std::atomic<bool> pending{false};

NL_STATIC_RESET([] { MainThreadQueue::Clear(); });
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex);
  queued.push_back(std::move(work));
  pending.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
  // The flag lets a frame with no work return without touching the mutex.
  if (!pending.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(mutex);
    running.swap(queued);
    pending.store(false, std::memory_order_release);
  }
  for (auto& work : running) Lifecycle::Guarded(nullptr, work);
  running.clear();
}

size_t MainThreadQueue::PendingCount() {
  std::lock_guard lock(mutex);
  return queued.size();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex);
  queued.clear();
  running.clear();
  pending.store(false);
}

}  // namespace engine::detail
