/*
 * Lets C++ coroutines run as the engine's step-by-step routines. A coroutine's frame is owned by a
 * CoroutineRoutine, and each MoveNext resumes the body until it yields a wait, ends or throws. The
 * promise passes the wait or the exception back through its owner pointer, so the routine must
 * outlive every resume.
 */
#include "platform/routines.h"

#include "platform/exceptions.h"

namespace engine {

namespace {
template <class T>
const T& EmptyOf() {
  static const T empty{};
  return empty;
}
}  // namespace

WaitCondition::WaitCondition(RoutinePtr nested)
    : kind_(Kind::kRoutine), payload_(std::move(nested)) {}

WaitCondition::WaitCondition(RoutineHandle handle)
    : kind_(Kind::kHandle), payload_(std::move(handle)) {}

WaitCondition::WaitCondition(std::shared_ptr<CustomWait> custom)
    : kind_(Kind::kCustom), payload_(std::move(custom)) {}

// Asking for a kind that is not held gives a shared empty value instead of throwing, as std::get
// would.
const RoutinePtr& WaitCondition::routine() const {
  auto* p = std::get_if<RoutinePtr>(&payload_);
  return p ? *p : EmptyOf<RoutinePtr>();
}

const RoutineHandle& WaitCondition::handle() const {
  auto* p = std::get_if<RoutineHandle>(&payload_);
  return p ? *p : EmptyOf<RoutineHandle>();
}

const std::shared_ptr<CustomWait>& WaitCondition::custom() const {
  auto* p = std::get_if<std::shared_ptr<CustomWait>>(&payload_);
  return p ? *p : EmptyOf<std::shared_ptr<CustomWait>>();
}

void Routine::Reset() { throw NotSupportedException(); }

// ---- Coroutines ------------------------------------------------------------------------------

Coroutine Coroutine::promise_type::get_return_object() {
  auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
  auto routine = std::make_shared<CoroutineRoutine>(handle);
  // A plain pointer, because the routine already owns the frame; a shared one would form a cycle
  // that frees neither.
  owner = routine.get();
  return Coroutine(std::move(routine));
}

std::suspend_always Coroutine::promise_type::yield_value(WaitCondition condition) {
  owner->current_ = std::move(condition);
  return {};
}

void Coroutine::promise_type::unhandled_exception() { owner->error_ = std::current_exception(); }

CoroutineRoutine::CoroutineRoutine(std::coroutine_handle<Coroutine::promise_type> handle)
    : handle_(handle) {}

CoroutineRoutine::~CoroutineRoutine() {
  if (handle_) handle_.destroy();
}

bool CoroutineRoutine::MoveNext() {
  if (!handle_ || handle_.done()) return false;
  // Cleared first, so that the last wait does not linger once the body has ended.
  current_ = WaitCondition();
  handle_.resume();
  if (error_) {
    // Emptied before the rethrow, so that the same error is not thrown again by a later call.
    auto error = std::exchange(error_, nullptr);
    std::rethrow_exception(error);
  }
  return !handle_.done();
}

void CoroutineRoutine::Reset() {
  throw NotSupportedException("A coroutine routine cannot be reset.");
}

}  // namespace engine
