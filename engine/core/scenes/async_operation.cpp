/*
 * Numbers operations from an atomic counter and reports completion to listeners: early ones when
 * Complete first runs, late ones at once.
 */
#include "platform/async_operation.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> nextId{1};
}

AsyncOperation::AsyncOperation() : id_(nextId.fetch_add(1)) {}

void AsyncOperation::OnCompleted(Delegate<void(AsyncOperation&)> listener) {
  if (!listener) return;
  if (done_) {
    listener(*this);
    return;
  }
  completed_.Add(std::move(listener));
}

void AsyncOperation::Complete() {
  if (done_) return;
  // Set before the listeners run, so that they see a finished operation.
  progress_ = 1.0f;
  done_ = true;
  completed_.Invoke(*this);
}

}  // namespace engine
