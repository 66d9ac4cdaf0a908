/*
 * Wraps an engine operation so that it can carry a completion callback and be queued for the next
 * transition. Both calls return the wrapper itself, so they can be chained.
 */
#include "scenes/loadables/loadable_async_operation.h"

#include "platform/exceptions.h"
#include "scenes/loader/scene_loader_base.h"

namespace Kedo {

// The parameter is moved from, so the body tests the member.
LoadableAsyncOperation::LoadableAsyncOperation(engine::AsyncOperationPtr op)
    : operation(std::move(op)) {
  if (operation)
    hashCode = std::to_string(operation->id());
  else
    disposed = true;
}

std::shared_ptr<LoadableAsyncOperation> LoadableAsyncOperation::OnComplete(
    CompleteCallback onComplete) {
  if (!onComplete) throw engine::ArgumentNullException("onComplete");
  // A disposed wrapper calls back immediately, even if its operation is still running. Disposing
  // it later does not cancel a listener already added, because the lambda never looks at the
  // wrapper.
  if (disposed || !operation) {
    onComplete(operation.get());
  } else {
    // The operation's own event holds the listener, so it must not hold the operation.
    operation->OnCompleted(
        [callback = std::move(onComplete)](engine::AsyncOperation& op) { callback(&op); });
  }
  // Needs an owning shared_ptr, as make_shared gives in LoadableExtensions; otherwise
  // shared_from_this throws.
  return shared_from_this();
}

std::shared_ptr<LoadableAsyncOperation> LoadableAsyncOperation::LoadForNextScene() {
  SceneLoaderBase::AddLoadable(shared_from_this());
  return shared_from_this();
}

std::shared_ptr<LoadableAsyncOperation> LoadableExtensions::OnComplete(
    engine::AsyncOperationPtr operation, LoadableAsyncOperation::CompleteCallback callback) {
  return std::make_shared<LoadableAsyncOperation>(std::move(operation))
      ->OnComplete(std::move(callback));
}

}  // namespace Kedo
