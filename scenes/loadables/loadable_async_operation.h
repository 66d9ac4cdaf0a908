// An engine operation (a scene load, a web request) as a loadable, so that the next transition
// waits for it, and a completion callback for it in one call:
//
//   LoadableExtensions::OnComplete(request, [](engine::AsyncOperation* op) { ... })
//       ->LoadForNextScene();
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/async_operation.h"
#include "platform/routines.h"
#include "scenes/loadables/loadable.h"

namespace Kedo {

class LoadableAsyncOperation : public ILoadable,
                               public engine::Routine,
                               public std::enable_shared_from_this<LoadableAsyncOperation> {
 public:
  // Called with the operation (null when there was none).
  using CompleteCallback = std::function<void(engine::AsyncOperation*)>;

  // Without an operation the wrapper is disposed at once and has no identifier.
  explicit LoadableAsyncOperation(engine::AsyncOperationPtr operation);

  // Calls back when the operation completes (at once when already disposed or done). A null
  // callback throws ArgumentNullException ("onComplete").
  std::shared_ptr<LoadableAsyncOperation> OnComplete(CompleteCallback onComplete);
  // Registers with the loader.
  std::shared_ptr<LoadableAsyncOperation> LoadForNextScene();

  // ---- ILoadable: the decimal hash code of the operation ---------------------------------------
  std::string identifier() override { return hashCode; }
  bool isDone() override { return disposed || !operation || operation->isDone(); }
  float progress() override { return operation ? operation->progress() : 0.0f; }
  std::string GetProgressBytesString() override { return {}; }
  engine::RoutinePtr GetEnumerator() override { return shared_from_this(); }
  void Dispose() override { disposed = true; }

  // ---- As a routine: continues while the operation runs ----------------------------------------
  bool MoveNext() override { return !isDone(); }
  engine::WaitCondition Current() const override { return {}; }
  void Reset() override { disposed = false; }

  engine::AsyncOperationPtr operation;
  std::string hashCode;
  bool disposed = false;
};

class LoadableExtensions {
 public:
  static std::shared_ptr<LoadableAsyncOperation> OnComplete(
      engine::AsyncOperationPtr operation, LoadableAsyncOperation::CompleteCallback callback);
};

}  // namespace Kedo
