// Asynchronous tasks of the simulated SDKs, completed on the SDK's own worker thread.
//
//   client.FetchAndActivateAsync().ContinueWith([](const engine::Task<bool>& task) {
//     // runs on the SDK's worker thread: touch nothing of the scene here
//   });
//   client.ActivateAsync().ContinueWithOnMainThread([](const engine::Task<bool>& task) { ... });
#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/exceptions.h"

namespace engine {

namespace detail {
// Hands work to the main thread (the engine's main-thread queue, drained in phase 2).
void PostToMainThread(std::function<void()> work);
// Runs a continuation, logging what it throws: a failing listener must not kill a worker.
void RunContinuation(const std::function<void()>& continuation) noexcept;
// Runs a continuation of a task that had already completed, on the SDK's continuation worker
// (never on the caller's thread), in the order they were handed over.
void RunOnContinuationWorker(std::function<void()> continuation);
}  // namespace detail

template <class T>
class Task {
 public:
  using Continuation = std::function<void(const Task&)>;

  // A task that never completes until its source does.
  Task() : state_(std::make_shared<State>()) {}

  bool IsCompleted() const {
    return Locked([](const State& s) { return s.completed; });
  }
  bool IsFaulted() const {
    return Locked([](const State& s) { return s.failure != nullptr; });
  }
  bool IsCompletedSuccessfully() const { return IsCompleted() && !IsFaulted(); }
  // The result of a successful task; InvalidOperationException otherwise.
  T Result() const {
    return Locked([](const State& s) {
      if (!s.completed || s.failure || !s.result)
        throw InvalidOperationException("The task has no result");
      return *s.result;
    });
  }
  // What made the task fail; null when it did not.
  std::exception_ptr Exception() const {
    return Locked([](const State& s) { return s.failure; });
  }
  // The failure's message, empty when the task did not fail.
  std::string ExceptionMessage() const {
    const std::exception_ptr failure = Exception();
    if (!failure) return {};
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "Unknown exception";
    }
  }

  // Calls `continuation` on a worker thread once the task completes: the thread that completes
  // it, or the continuation worker when it already has. Never on this thread, so a caller on
  // the main thread never runs a continuation meant for a worker.
  void ContinueWith(Continuation continuation) const {
    if (!continuation) return;
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->completed) {
        state_->continuations.push_back(std::move(continuation));
        return;
      }
    }
    detail::RunOnContinuationWorker(
        [continuation = std::move(continuation), self = *this] { continuation(self); });
  }
  // Calls `continuation` on the main thread, in the frame after the task completes.
  void ContinueWithOnMainThread(Continuation continuation) const {
    if (!continuation) return;
    ContinueWith([continuation](const Task& task) {
      detail::PostToMainThread([continuation, task] { continuation(task); });
    });
  }
  // Blocks until the task completes or `seconds` pass; whether it completed. Not on the main
  // thread of a running game (the SDK may be waiting for a frame).
  bool Wait(double seconds) const {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [this] { return state_->completed; });
  }

  // The producing side (the SDK). A second completion is ignored.
  void SetResult(T value) const { Finish(std::move(value), nullptr); }
  void SetException(std::exception_ptr failure) const { Finish(std::nullopt, std::move(failure)); }

 private:
  struct State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool completed = false;
    std::optional<T> result;
    std::exception_ptr failure;
    std::vector<Continuation> continuations;
  };

  template <class F>
  auto Locked(F&& read) const {
    std::lock_guard lock(state_->mutex);
    return read(*state_);
  }

  void Finish(std::optional<T> value, std::exception_ptr failure) const {
    std::vector<Continuation> waiting;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->completed) return;
      state_->completed = true;
      state_->result = std::move(value);
      state_->failure = std::move(failure);
      waiting.swap(state_->continuations);
    }
    state_->changed.notify_all();
    const Task self = *this;
    for (const auto& continuation : waiting) detail::RunContinuation([&] { continuation(self); });
  }

  std::shared_ptr<State> state_;
};

// Tasks without a result carry a bool that is always true.
using VoidTask = Task<bool>;

}  // namespace engine
