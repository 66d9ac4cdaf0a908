#include "platform/main_thread.h"

#include <atomic>
#include <thread>

#include "engine/core/main_thread_queue.h"

namespace engine {

namespace detail {
// Written when an engine is made, read from any thread.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};
}  // namespace detail

bool MainThread::IsCurrent() { return detail::g_mainThread.load() == std::this_thread::get_id(); }

void MainThread::Post(std::function<void()> work) {
  detail::MainThreadQueue::Post(std::move(work));
}

}  // namespace engine
