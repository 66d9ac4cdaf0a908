#include "hints/a_hints_controller.h"

#include <string>

#include "hints/a_events_hints_controller.h"
#include "hints/finger/finger_manager.h"
#include "platform/log.h"

namespace game {

namespace {

constexpr int32_t kMainTimerEnd = 30;
// The last hint plays this many seconds of the room clock after the room started.
constexpr int32_t kLastHintTime = 35;

}  // namespace

AHintsController::AHintsController() = default;
AHintsController::~AHintsController() = default;

void AHintsController::Awake() { Kedo_Tutorials::FingerManager::Init(); }

// The two report listeners; equal to every other binding of the same member on this object.
CallbackInt AHintsController::StepListener() {
  return CallbackInt::Bind<AHintsController>(this, &AHintsController::StopPlay, "StopPlay");
}
CallbackIntMas AHintsController::StepsListener() {
  return CallbackIntMas::Bind<AHintsController>(this, &AHintsController::StopPlay, "StopPlay");
}

void AHintsController::OnEnable() {
  AEventsHintsController::tapOn() += StepListener();
  AEventsHintsController::tapOnMas() += StepsListener();
}

void AHintsController::OnDisable() {
  AEventsHintsController::tapOn() -= StepListener();
  AEventsHintsController::tapOnMas() -= StepsListener();
}

void AHintsController::Start() {
  AddFunctionsToChain();
  StartRoutine("GoMainTimer");
  // Through the stop, so that a report heard between OnEnable and Start, which started an idle
  // count of its own, does not leave two of them counting.
  StopTimer();
  Go_Timer();
}

void AHintsController::StopPlay(int32_t index) {
  indexAction = index;
  RemoveHint(index);
  HideFingerIfPlaying();
  SetNextHintIndex();
  SetTimerMaxTime();
  StopTimer();
  Go_Timer();
}

void AHintsController::StopPlay(const std::vector<int32_t>& indexesActions) {
  if (indexesActions.empty()) return;
  indexAction = indexesActions.back();
  RemoveHint(indexesActions);
  HideFingerIfPlaying();
  SetNextHintIndex();
  SetTimerMaxTime();
  StopTimer();
  Go_Timer();
}

void AHintsController::RemoveHint(int32_t index) {
  // A report for a step this chain does not have strikes out nothing.
  if (index < 0 || static_cast<size_t>(index) >= chainOfFuncts.size()) return;
  chainOfFuncts[static_cast<size_t>(index)] = nullptr;
}

void AHintsController::RemoveHint(const std::vector<int32_t>& indexes) {
  for (int32_t index : indexes) RemoveHint(index);
}

void AHintsController::SetNextHintIndex() {
  indexNextHint = 0;
  const auto last = static_cast<int32_t>(chainOfFuncts.size()) - 1;
  while (indexNextHint < last && !chainOfFuncts[static_cast<size_t>(indexNextHint)])
    ++indexNextHint;
}

void AHintsController::SetTimerMaxTime() {
  if (chainOfFuncts.empty() || indexNextHint != static_cast<int32_t>(chainOfFuncts.size()) - 1)
    return;
  StopRoutine("GoMainTimer");
  timerMaxTime = kLastHintTime - mainTimer;
}

void AHintsController::StopTimer() {
  StopRoutine("GoTimer");
  timer = 0;
  timerWork = false;
}

void AHintsController::Go_Timer() {
  timerWork = true;
  StartRoutine("GoTimer");
}

void AHintsController::GoHint() {
  if (!chainOfFuncts.empty() && indexNextHint >= 0 &&
      static_cast<size_t>(indexNextHint) < chainOfFuncts.size()) {
    // A copy: the hint may report a step and so empty its own entry.
    HintFunction hint = chainOfFuncts[static_cast<size_t>(indexNextHint)];
    if (hint) hint();
  }
  StopTimer();
}

void AHintsController::ResetFunctionInChainAndPlay(int32_t countAction) {
  if (countAction < static_cast<int32_t>(chainOfFuncts.size())) {
    GoHint();
  } else {
    StopAllRoutines();
    StopTimer();
  }
}

void AHintsController::ResetAudioHint() {
  indexAction = 0;
  StopTimer();
  Go_Timer();
}

void AHintsController::Check() { HideFingerIfPlaying(); }

void AHintsController::HideFingerIfPlaying() {
  if (finger && finger->IsPlaying()) finger->Hide();
}

engine::Coroutine AHintsController::GoMainTimer() {
  while (mainTimerWork) {
    ++mainTimer;
    if (mainTimer >= kMainTimerEnd) co_return;
    co_yield engine::Wait::Seconds(1);
  }
}

engine::Coroutine AHintsController::GoTimer() {
  while (timerWork) {
    ++timer;
    if (timer >= timerMaxTime) {
      engine::Debug::Log("START HINT!!!! -" + std::to_string(indexAction));
      ResetFunctionInChainAndPlay(indexAction);
    }
    co_yield engine::Wait::Seconds(1);
  }
}

void AHintsController::Fields(engine::FieldVisitor& v) { v("array", array); }

void AHintsController::Messages(engine::MessageTable& t) {
  t.Add("GoMainTimer", &AHintsController::GoMainTimer);
  t.Add("GoTimer", &AHintsController::GoTimer);
}

}  // namespace game
