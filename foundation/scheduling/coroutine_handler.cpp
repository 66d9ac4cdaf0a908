/*
 * Starts routines on one of two runners and supplies the small routines that turn a wait into a
 * callback. Start with a wait condition wraps it in a Wait and passes that to the routine
 * overload, where bindOnScene picks the runner. Runners are made when a Start needs them, while
 * Stop and StopAllOnScene only look up existing ones. The scene runner is held in one shared
 * reference that its OnDestroy clears.
 */
#include "foundation/scheduling/coroutine_handler.h"

#include "foundation/diagnostics/catched_exception.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace Kedo {

NL_REGISTER_COMPONENT(CoroutineHandler, "Kedo");
using ForThisScene = CoroutineHandler::ForThisScene;
NL_REGISTER_COMPONENT(ForThisScene, "Kedo");

namespace {
engine::Ref<CoroutineHandler::ForThisScene>& SceneRunnerRef() {
  static engine::Ref<CoroutineHandler::ForThisScene> runner;
  return runner;
}
NL_STATIC_RESET([] { SceneRunnerRef() = nullptr; });
}  // namespace

// ---- Wait ------------------------------------------------------------------------------------

CoroutineHandler::Wait::Wait(engine::WaitCondition instruction_value, Callback callback_value,
                             bool repeating_value)
    : instruction(std::move(instruction_value)),
      callback(std::move(callback_value)),
      repeating(repeating_value) {}

bool CoroutineHandler::Wait::MoveNext() {
  // The first call returns true so that the runner waits for the instruction, and the second one
  // fires the callback. callAction stays true when repeating, so each later call fires too, after
  // one more wait.
  if (!callAction) {
    callAction = true;
    return true;
  }
  if (callback) {
    try {
      callback();
    } catch (...) {
      // A throwing callback is logged and does not end a repeating wait.
      CatchedException::Log("CoroutineHandler", std::current_exception());
    }
  }
  if (!repeating) return false;
  ResetInstruction();
  return true;
}

void CoroutineHandler::Wait::ResetInstruction() {
  // A routine instruction starts over; any other condition measures anew when handed out again.
  if (instruction.kind() == engine::WaitCondition::Kind::kRoutine && instruction.routine()) {
    try {
      // Without this a finished WaitRealtime would stay finished, and its delay would no longer
      // space the repeated callbacks.
      instruction.routine()->Reset();
    } catch (...) {
    }
  }
}

void CoroutineHandler::Wait::Reset() {
  ResetInstruction();
  callAction = false;
}

// ---- WaitRealtime ----------------------------------------------------------------------------

CoroutineHandler::WaitRealtime::WaitRealtime(float delay_value)
    : delay(delay_value), waitTime(engine::Time::unscaledTime() + delay_value) {}

// The deadline counts from construction: a delay of 2 made at 10 gives waitTime 12. A Reset at
// 12.1 gives 14.1, so late frames add up over repeats.
bool CoroutineHandler::WaitRealtime::MoveNext() { return engine::Time::unscaledTime() < waitTime; }

void CoroutineHandler::WaitRealtime::Reset() { waitTime = engine::Time::unscaledTime() + delay; }

// ---- Runners ---------------------------------------------------------------------------------

void CoroutineHandler::ForThisScene::OnDestroy() {
  // A replacement runner may already be registered, and an old one destroyed after that must not
  // clear it.
  if (SceneRunnerRef().get() == this) SceneRunnerRef() = nullptr;
}

CoroutineHandler::ForThisScene* CoroutineHandler::coroutinesOnScene() {
  return SceneRunnerRef().get();
}

CoroutineHandler* CoroutineHandler::PersistentRunner() {
  CheckAgent();
  return Instance();
}

CoroutineHandler::ForThisScene* CoroutineHandler::SceneRunner() {
  auto& runner = SceneRunnerRef();
  // A runner that is being destroyed can still be referenced here, and a routine started on it
  // would end with it.
  if (!runner || runner->isDying()) {
    engine::GameObject* holder = engine::GameObject::Create("CoroutineOnScene");
    runner = holder->AddComponent<ForThisScene>();
  }
  return runner.get();
}

engine::RoutineHandle CoroutineHandler::Start(engine::RoutinePtr routine, bool bindOnScene) {
  if (bindOnScene) return SceneRunner()->StartRoutine(std::move(routine));
  return PersistentRunner()->StartRoutine(std::move(routine));
}

engine::RoutineHandle CoroutineHandler::Start(engine::WaitCondition instruction, Callback callback,
                                              bool bindOnScene, bool repeating) {
  return Start(InstructionCallback(std::move(instruction), std::move(callback), repeating),
               bindOnScene);
}

engine::RoutinePtr CoroutineHandler::InstructionCallback(engine::WaitCondition instruction,
                                                         Callback callback, bool repeating) {
  return std::make_shared<Wait>(std::move(instruction), std::move(callback), repeating);
}

void CoroutineHandler::Stop(const engine::RoutineHandle& handle) {
  if (!handle) return;
  // Nothing here tells which runner holds the routine, so both are asked.
  if (CoroutineHandler* agent = Instance()) agent->StopRoutine(handle);
  if (ForThisScene* runner = SceneRunnerRef().get()) runner->StopRoutine(handle);
}

void CoroutineHandler::Stop(const engine::RoutinePtr& routine) {
  if (!routine) return;
  if (CoroutineHandler* agent = Instance()) agent->StopRoutine(routine);
  if (ForThisScene* runner = SceneRunnerRef().get()) runner->StopRoutine(routine);
}

void CoroutineHandler::StopAllOnScene() {
  if (ForThisScene* runner = SceneRunnerRef().get()) runner->StopAllRoutines();
}

}  // namespace Kedo
