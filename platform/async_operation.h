// Work that finishes over several frames: scene loads and unloads, web requests.
#pragma once

#include <atomic>
#include <memory>

#include "platform/delegate.h"
#include "platform/event.h"

namespace engine {

class AsyncOperation {
 public:
  AsyncOperation();
  virtual ~AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  bool isDone() const { return done_; }
  // 0..1. A scene load stops at 0.9 until it may activate.
  float progress() const { return progress_; }
  // Scene loads only: whether the loaded scene may become active once ready (default true).
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
  int priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  // Stable for the operation's life and never shared by two live operations.
  int id() const { return id_; }

  // Raised once, on the main thread, when the operation is done.
  Event<AsyncOperation&>& completed() { return completed_; }
  // Adds a completion listener; when the operation is already done it is called at once.
  void OnCompleted(Delegate<void(AsyncOperation&)> listener);

 protected:
  void SetProgress(float progress) { progress_ = progress; }
  // Marks the operation done (progress 1) and raises the completion event.
  void Complete();

 private:
  int id_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowSceneActivation_ = true;
  int priority_ = 0;
  Event<AsyncOperation&> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
