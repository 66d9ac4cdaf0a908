// The hint chain of a room: an ordered list of hint functions, struck out step by step as the
// child does them, and two second-counting timers. When the child has done nothing for
// `timerMaxTime` seconds, the next remaining hint plays.
//
// Timeline of a room where nothing is tapped: both timers start with the room; at 4 s the first
// hint plays and the idle count stops. Each report (from the room's events controller) strikes
// out its steps and starts the idle count again; once only the last entry is left, that hint
// waits until about 35 s after the room's start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "hints/callbacks.h"
#include "hints/finger/finger_tutorial.h"
#include "platform/objects.h"
#include "platform/routines.h"

namespace game {

class AHintsController : public engine::Behaviour {
 public:
  using HintFunction = std::function<float()>;

  // Set in the scene: entry 0 is where the first hint's star goes.
  std::vector<engine::Ref<engine::Transform>> array;
  // An empty entry is a step already done: it is skipped.
  std::vector<HintFunction> chainOfFuncts;
  // A finger tutorial a hint may have started.
  std::unique_ptr<Kedo_Tutorials::FingerTutorial> finger;
  // The hint index of the latest reported step.
  int32_t indexAction = 0;
  bool timerWork = true;
  bool mainTimerWork = true;
  // Idle seconds, counted by "GoTimer".
  int32_t timer = 0;
  // Seconds since the room started, counted by "GoMainTimer" up to 30.
  int32_t mainTimer = 0;
  int32_t indexNextHint = 0;
  // Idle seconds after which a hint plays.
  int32_t timerMaxTime = 5;

  AHintsController();
  ~AHintsController() override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // A step (or several) reported done: struck out, and the idle count starts again.
  void StopPlay(int32_t index);
  void StopPlay(const std::vector<int32_t>& indexesActions);

  void RemoveHint(int32_t index);
  void RemoveHint(const std::vector<int32_t>& indexes);
  // The first entry not yet done, or the last index when all before it are done.
  void SetNextHintIndex();
  // With only the last entry left, the room clock stops and that hint waits for 35 s of it.
  void SetTimerMaxTime();
  void StopTimer();
  void Go_Timer();
  // Plays the next hint once; the next report starts the idle count again.
  void GoHint();
  void ResetFunctionInChainAndPlay(int32_t countAction);
  void ResetAudioHint();
  // Hides the finger tutorial if it is playing.
  void Check();

  // The room clock and the idle timer, started and stopped by these names.
  engine::Coroutine GoMainTimer();
  engine::Coroutine GoTimer();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 protected:
  // Builds `chainOfFuncts`: the room's hints in order.
  virtual void AddFunctionsToChain() = 0;

 private:
  CallbackInt StepListener();
  CallbackIntMas StepsListener();
  void HideFingerIfPlaying();
};

}  // namespace game
