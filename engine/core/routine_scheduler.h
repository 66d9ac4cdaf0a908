// Running routines and pending Invoke calls of all behaviours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/component.h"
#include "platform/routines.h"

namespace engine::detail {

struct RoutineRecord {
  Ref<Behaviour> owner;
  RoutinePtr root;
  std::vector<RoutinePtr> nested;  // innermost last
  WaitCondition wait;
  double waitStart = 0.0;      // clock reading when the wait began (scaled or real)
  int waitFrame = 0;           // frame in which the wait began
  int endOfFrameEligible = 0;  // first frame whose end may resume it
  uint64_t waitFixedStep = 0;  // fixed steps run when the wait began
  std::string method;          // set when started by name
  bool done = false;
};

class RoutineScheduler {
 public:
  static RoutineHandle Start(Behaviour* owner, RoutinePtr routine, std::string method = {});
  static void Stop(Behaviour* owner, const RoutineHandle& handle);
  static void Stop(Behaviour* owner, const RoutinePtr& routine);
  static void StopByName(Behaviour* owner, std::string_view method);
  static void StopAllOf(Behaviour* owner);

  // Phase 3, after each fixed step.
  static void ResumeFixedStep();
  // Phase 5: routines waiting for a frame, for time, for another routine or a custom wait.
  static void ResumeFrame();
  // Phase 11.
  static void ResumeEndOfFrame();
  static size_t RunningCount();

  static void AddInvoke(Behaviour* owner, std::string_view method, float delay, float repeatRate);
  static void CancelInvokes(Behaviour* owner, std::string_view method);  // empty: all of them
  static bool IsInvoking(const Behaviour* owner, std::string_view method);
  // Phase 5, after the routines.
  static void RunInvokes();

  static void Clear();

 private:
  template <class Ready>
  static void ResumeWhere(Ready&& ready);
  static void Step(RoutineRecord& record);
  static void Finish(RoutineRecord& record);
  static void BeginWait(RoutineRecord& record, WaitCondition wait);
  static bool OwnerCanRun(const RoutineRecord& record);
  static void Sweep();
};

}  // namespace engine::detail
