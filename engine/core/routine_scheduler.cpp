#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "platform/exceptions.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace engine {

bool RoutineHandle::isDone() const { return !record_ || record_->done; }

namespace detail {
namespace {

// Waits of whole seconds must not miss their frame by a rounding error of the summed steps.
constexpr double kTimeSlack = 1e-7;

struct PendingInvoke {
  Ref<Behaviour> owner;
  std::string method;
  double due;
  float repeatRate;
  bool cancelled = false;
};

struct State {
  std::vector<std::shared_ptr<RoutineRecord>> running;
  std::vector<PendingInvoke> invokes;
  int walking = 0;
  bool dirty = false;
  bool endOfFramePass = false;
  // Routines waiting for a fixed step and for the end of the frame: the passes of phases 3 and
  // 11 walk the list only when one does, so a frame usually walks it once (phase 5).
  int waitingFixedStep = 0;
  int waitingEndOfFrame = 0;
};

State& S() {
  static State state;
  return state;
}

NL_STATIC_RESET([] { RoutineScheduler::Clear(); });

int* WaiterCount(WaitCondition::Kind kind) {
  switch (kind) {
    case WaitCondition::Kind::kFixedStep:
      return &S().waitingFixedStep;
    case WaitCondition::Kind::kEndOfFrame:
      return &S().waitingEndOfFrame;
    default:
      return nullptr;
  }
}

// Every change of a record's wait goes through here, so that the waiter counts stay true.
void ReplaceWait(RoutineRecord& record, WaitCondition wait) {
  if (int* count = WaiterCount(record.wait.kind())) --*count;
  if (int* count = WaiterCount(wait.kind())) ++*count;
  record.wait = std::move(wait);
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Behaviour* owner, RoutinePtr routine, std::string method) {
  if (!routine) return {};
  if (!owner->gameObject()->activeInHierarchy() || owner->isDying()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + owner->name() +
                    "' is inactive!");
    return {};
  }
  auto record = std::make_shared<RoutineRecord>();
  record->owner = owner;
  record->root = std::move(routine);
  record->method = std::move(method);
  S().running.push_back(record);
  ++owner->runningRoutines_;
  Step(*record);
  return RoutineHandle(record);
}

void RoutineScheduler::Finish(RoutineRecord& record) {
  if (record.done) return;
  record.done = true;
  // Let go of the routines now: a handle may keep the record for long, and a routine's frame
  // may hold whatever keeps that handle (a cycle otherwise).
  record.nested.clear();
  record.root.reset();
  ReplaceWait(record, {});
  if (Behaviour* owner = record.owner.get()) --owner->runningRoutines_;
  S().dirty = true;
}

bool RoutineScheduler::OwnerCanRun(const RoutineRecord& record) {
  const Behaviour* owner = record.owner.get();
  return owner && !owner->isDying() && owner->gameObject()->activeInHierarchy();
}

void RoutineScheduler::BeginWait(RoutineRecord& record, WaitCondition wait) {
  const auto& t = TimeState::Get();
  record.waitFrame = t.frameCount;
  record.waitFixedStep = t.fixedStepCount;
  record.endOfFrameEligible = S().endOfFramePass ? t.frameCount + 1 : t.frameCount;
  switch (wait.kind()) {
    case WaitCondition::Kind::kSeconds:
      record.waitStart = t.inFixedTimeStep ? t.fixedTime : t.time;
      break;
    case WaitCondition::Kind::kRealtime:
      record.waitStart = t.realtime;
      break;
    default:
      break;
  }
  ReplaceWait(record, std::move(wait));
}

// Steps the innermost routine until one hands out a wait that is not a nested routine, or the
// whole stack has finished. A nested routine starts at once, and its parent resumes in the same
// pass in which it ends.
void RoutineScheduler::Step(RoutineRecord& record) {
  while (!record.done) {
    if (!OwnerCanRun(record)) {
      Finish(record);
      return;
    }
    // Hold a reference: stopping the routine from inside its own step must not free it mid-call.
    RoutinePtr current = record.nested.empty() ? record.root : record.nested.back();
    bool more = false;
    try {
      more = current->MoveNext();
    } catch (...) {
      Debug::LogException(std::current_exception());
      Finish(record);
      return;
    }
    if (record.done) return;  // stopped from inside
    if (!more) {
      if (record.nested.empty()) {
        Finish(record);
        return;
      }
      record.nested.pop_back();
      continue;
    }
    WaitCondition wait = current->Current();
    if (wait.kind() == WaitCondition::Kind::kRoutine) {
      if (wait.routine()) record.nested.push_back(wait.routine());
      continue;
    }
    BeginWait(record, std::move(wait));
    return;
  }
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready&& ready) {
  auto& s = S();
  ++s.walking;
  // Routines started during the pass are appended and checked too; their wait began this frame.
  for (size_t i = 0; i < s.running.size(); ++i) {
    RoutineRecord& record = *s.running[i];
    if (record.done) continue;
    if (!OwnerCanRun(record)) {
      Finish(record);
      continue;
    }
    if (ready(record)) Step(record);
  }
  --s.walking;
  if (s.walking == 0 && s.dirty) Sweep();
}

void RoutineScheduler::ResumeFixedStep() {
  if (S().waitingFixedStep == 0) return;
  const uint64_t step = TimeState::Get().fixedStepCount;
  ResumeWhere([step](const RoutineRecord& r) {
    return r.wait.kind() == WaitCondition::Kind::kFixedStep && r.waitFixedStep < step;
  });
}

void RoutineScheduler::ResumeFrame() {
  const auto& t = TimeState::Get();
  ResumeWhere([&t](const RoutineRecord& r) {
    if (r.waitFrame >= t.frameCount) return false;
    switch (r.wait.kind()) {
      case WaitCondition::Kind::kNextFrame:
        return true;
      case WaitCondition::Kind::kSeconds:
        return t.time + kTimeSlack >= r.waitStart + r.wait.seconds();
      case WaitCondition::Kind::kRealtime:
        return t.realtime + kTimeSlack >= r.waitStart + r.wait.seconds();
      case WaitCondition::Kind::kHandle:
        return r.wait.handle().isDone();
      case WaitCondition::Kind::kCustom: {
        const auto& custom = r.wait.custom();
        if (!custom) return true;
        try {
          return !custom->KeepWaiting();
        } catch (...) {
          Debug::LogException(std::current_exception());
          return true;
        }
      }
      default:
        return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  if (S().waitingEndOfFrame == 0) return;
  const int frame = TimeState::Get().frameCount;
  S().endOfFramePass = true;
  ResumeWhere([frame](const RoutineRecord& r) {
    return r.wait.kind() == WaitCondition::Kind::kEndOfFrame && r.endOfFrameEligible <= frame;
  });
  S().endOfFramePass = false;
}

void RoutineScheduler::Stop(Behaviour* owner, const RoutineHandle& handle) {
  RoutineRecord* record = handle.record().get();
  if (!record || record->done || record->owner.get() != owner) return;
  Finish(*record);
  if (S().walking == 0) Sweep();
}

void RoutineScheduler::Stop(Behaviour* owner, const RoutinePtr& routine) {
  if (!routine || owner->runningRoutines_ == 0) return;
  for (auto& r : S().running) {
    if (!r->done && r->owner.get() == owner && r->root == routine) Finish(*r);
  }
  if (S().walking == 0) Sweep();
}

void RoutineScheduler::StopByName(Behaviour* owner, std::string_view method) {
  if (owner->runningRoutines_ == 0) return;
  for (auto& r : S().running) {
    if (!r->done && r->owner.get() == owner && r->method == method) Finish(*r);
  }
  if (S().walking == 0) Sweep();
}

void RoutineScheduler::StopAllOf(Behaviour* owner) {
  if (owner->runningRoutines_ == 0) return;
  for (auto& r : S().running) {
    if (!r->done && r->owner.get() == owner) Finish(*r);
  }
  if (S().walking == 0) Sweep();
}

size_t RoutineScheduler::RunningCount() {
  size_t n = 0;
  for (auto& r : S().running) n += r->done ? 0 : 1;
  return n;
}

void RoutineScheduler::Sweep() {
  auto& s = S();
  std::erase_if(s.running, [](const auto& r) { return r->done; });
  s.dirty = false;
}

// ---- Invoke ----------------------------------------------------------------------------------

void RoutineScheduler::AddInvoke(Behaviour* owner, std::string_view method, float delay,
                                 float repeatRate) {
  const auto& t = TimeState::Get();
  S().invokes.push_back({Ref<Behaviour>(owner), std::string(method), t.time + delay, repeatRate});
  ++owner->pendingInvokes_;
}

void RoutineScheduler::CancelInvokes(Behaviour* owner, std::string_view method) {
  if (owner->pendingInvokes_ == 0) return;
  for (auto& inv : S().invokes) {
    if (inv.cancelled || inv.owner.get() != owner) continue;
    if (!method.empty() && inv.method != method) continue;
    inv.cancelled = true;
    --owner->pendingInvokes_;
  }
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, std::string_view method) {
  if (owner->pendingInvokes_ == 0) return false;
  for (const auto& inv : S().invokes) {
    if (!inv.cancelled && inv.owner.get() == owner && (method.empty() || inv.method == method))
      return true;
  }
  return false;
}

void RoutineScheduler::RunInvokes() {
  auto& invokes = S().invokes;
  if (invokes.empty()) return;
  const double now = TimeState::Get().time;
  // Calls may add invokes (appended, checked by index) or cancel them.
  for (size_t i = 0; i < invokes.size(); ++i) {
    if (invokes[i].cancelled) continue;
    Behaviour* owner = invokes[i].owner.get();
    if (!owner || owner->isDying()) {
      invokes[i].cancelled = true;
      if (owner) --owner->pendingInvokes_;
      continue;
    }
    if (now + kTimeSlack < invokes[i].due) continue;
    const std::string method = invokes[i].method;
    if (invokes[i].repeatRate > 0.0f) {
      invokes[i].due += invokes[i].repeatRate;
    } else {
      invokes[i].cancelled = true;
      --owner->pendingInvokes_;
    }
    const auto* entry = owner->type().Messages(*owner).Find(method);
    if (!entry) continue;
    Lifecycle::Guarded(owner, [&] { entry->invoke(*owner, MessageArg{}); });
  }
  std::erase_if(invokes, [](const PendingInvoke& inv) { return inv.cancelled; });
}

void RoutineScheduler::Clear() {
  auto& s = S();
  // Routine frames destroyed here may drop handles into this list: take it out first.
  auto running = std::move(s.running);
  s.running.clear();
  for (auto& record : running) {
    record->done = true;
    record->nested.clear();
    record->root.reset();
    record->wait = {};
  }
  running.clear();
  s.invokes.clear();
  s.walking = 0;
  s.dirty = false;
  s.endOfFramePass = false;
  s.waitingFixedStep = 0;
  s.waitingEndOfFrame = 0;
}

}  // namespace detail
}  // namespace engine
