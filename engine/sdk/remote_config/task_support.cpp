#include "engine/core/main_thread_queue.h"
#include "platform/log.h"
#include "platform/task.h"

namespace engine::detail {

void PostToMainThread(std::function<void()> work) { MainThreadQueue::Post(std::move(work)); }

void RunContinuation(const std::function<void()>& continuation) noexcept {
  try {
    continuation();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

}  // namespace engine::detail
