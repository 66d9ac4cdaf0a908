// Cooperative routines and the conditions they wait for.
//
// A routine is stepped by its runner: once at start (in the same call), then again each time
// the wait condition it handed out is satisfied. Routines are usually C++20 coroutines:
//
//   Coroutine Blink() {
//     while (true) { Toggle(); co_yield Wait::Seconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// Hand-written routines implement the Routine interface directly.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class Routine;
class CustomWait;
using RoutinePtr = std::shared_ptr<Routine>;

namespace detail {
struct RoutineRecord;
}

// Identity of a started routine; what the start operations return and stop operations take.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::nullptr_t) {}
  explicit RoutineHandle(std::shared_ptr<detail::RoutineRecord> record)
      : record_(std::move(record)) {}

  explicit operator bool() const { return record_ != nullptr; }
  // True once the routine has finished or was stopped (and for a null handle).
  bool isDone() const;
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
    return a.record_ == b.record_;
  }
  friend bool operator==(const RoutineHandle& a, std::nullptr_t) { return a.record_ == nullptr; }

  const std::shared_ptr<detail::RoutineRecord>& record() const { return record_; }

 private:
  std::shared_ptr<detail::RoutineRecord> record_;
};

// A wait object polled once per frame until KeepWaiting() turns false.
class CustomWait {
 public:
  virtual ~CustomWait() = default;
  virtual bool KeepWaiting() = 0;
};

// What a routine waits for before its next step. A plain value: handing the same condition out
// again starts a new wait, measured from that moment.
class WaitCondition {
 public:
  enum class Kind : uint8_t {
    kNextFrame,   // resume in the next frame (also the default / null condition)
    kEndOfFrame,  // resume after this frame's rendering
    kSeconds,     // scaled seconds: stands still while the time scale is 0
    kRealtime,    // unscaled seconds
    kFixedStep,   // resume after the next fixed step
    kRoutine,     // run a nested routine to its end, then resume in the same pass
    kHandle,      // wait for a started routine to finish
    kCustom,      // poll a CustomWait
  };

  WaitCondition() = default;
  WaitCondition(std::nullptr_t) {}
  WaitCondition(RoutinePtr nested);
  WaitCondition(RoutineHandle handle);
  WaitCondition(std::shared_ptr<CustomWait> custom);

  static WaitCondition Make(Kind kind, float seconds = 0.0f) {
    WaitCondition w;
    w.kind_ = kind;
    w.seconds_ = seconds;
    return w;
  }

  Kind kind() const { return kind_; }
  float seconds() const { return seconds_; }
  const RoutinePtr& routine() const;
  const RoutineHandle& handle() const;
  const std::shared_ptr<CustomWait>& custom() const;

 private:
  Kind kind_ = Kind::kNextFrame;
  float seconds_ = 0.0f;
  std::variant<std::monostate, RoutinePtr, RoutineHandle, std::shared_ptr<CustomWait>> payload_;
};

// The wait conditions by name.
namespace Wait {
inline WaitCondition NextFrame() { return {}; }
inline WaitCondition EndOfFrame() { return WaitCondition::Make(WaitCondition::Kind::kEndOfFrame); }
inline WaitCondition Seconds(float s) {
  return WaitCondition::Make(WaitCondition::Kind::kSeconds, s);
}
inline WaitCondition Realtime(float s) {
  return WaitCondition::Make(WaitCondition::Kind::kRealtime, s);
}
inline WaitCondition FixedStep() { return WaitCondition::Make(WaitCondition::Kind::kFixedStep); }
inline WaitCondition For(RoutinePtr nested) { return WaitCondition(std::move(nested)); }
inline WaitCondition For(RoutineHandle handle) { return WaitCondition(std::move(handle)); }
inline WaitCondition Until(std::shared_ptr<CustomWait> custom) {
  return WaitCondition(std::move(custom));
}
}  // namespace Wait

// The routine interface: a step function, the condition to wait for after a step, and reset.
class Routine {
 public:
  virtual ~Routine() = default;
  // Runs one step; false when the routine has finished.
  virtual bool MoveNext() = 0;
  // The condition handed out by the last step.
  virtual WaitCondition Current() const = 0;
  // Starts over. Coroutines cannot, and throw NotSupportedException.
  virtual void Reset();
};

class CoroutineRoutine;

// Return type of coroutine routines. Converts to RoutinePtr (and so to a nested wait).
class Coroutine {
 public:
  struct promise_type {
    CoroutineRoutine* owner = nullptr;
    Coroutine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(WaitCondition condition);
    void return_void() {}
    void unhandled_exception();
  };

  operator RoutinePtr() const& { return routine_; }
  operator RoutinePtr() && { return std::move(routine_); }
  operator WaitCondition() const { return WaitCondition(routine_); }
  const RoutinePtr& routine() const { return routine_; }

 private:
  explicit Coroutine(RoutinePtr routine) : routine_(std::move(routine)) {}
  RoutinePtr routine_;
};

// The Routine behind a Coroutine: owns the coroutine frame.
class CoroutineRoutine final : public Routine {
 public:
  explicit CoroutineRoutine(std::coroutine_handle<Coroutine::promise_type> handle);
  ~CoroutineRoutine() override;
  bool MoveNext() override;
  WaitCondition Current() const override { return current_; }
  void Reset() override;

 private:
  friend struct Coroutine::promise_type;
  std::coroutine_handle<Coroutine::promise_type> handle_;
  WaitCondition current_;
  std::exception_ptr error_;
};

}  // namespace engine
