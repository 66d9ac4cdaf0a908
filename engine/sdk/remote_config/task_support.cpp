#include <memory>
#include <mutex>

#include "engine/core/main_thread_queue.h"
#include "engine/sdk/remote_config/sdk_worker.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "platform/task.h"

namespace engine::detail {
namespace {

// Continuations of tasks that were already complete: one worker for the whole process, as the
// service runs them on its own threads. Started on first use.
std::mutex workerMutex;
std::unique_ptr<SdkWorker> continuationWorker;  // guarded by workerMutex

std::unique_ptr<SdkWorker> TakeWorker() {
  std::lock_guard lock(workerMutex);
  return std::move(continuationWorker);
}

// Runs what is queued and joins, outside the lock: a continuation may hand over another one,
// which starts a fresh worker that is then stopped too.
NL_STATIC_RESET([] {
  while (auto worker = TakeWorker()) worker->Stop();
});

}  // namespace

void PostToMainThread(std::function<void()> work) { MainThreadQueue::Post(std::move(work)); }

void RunContinuation(const std::function<void()>& continuation) noexcept {
  try {
    continuation();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

void RunOnContinuationWorker(std::function<void()> continuation) {
  std::lock_guard lock(workerMutex);
  if (!continuationWorker) continuationWorker = std::make_unique<SdkWorker>();
  // Jobs still queued when the worker stops run all the same: a continuation is never lost.
  continuationWorker->Post(
      [continuation = std::move(continuation)](bool) { RunContinuation(continuation); });
}

}  // namespace engine::detail
