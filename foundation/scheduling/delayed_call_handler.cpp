/*
 * Turns a delay or a rate into a Wait routine on CoroutineHandler. The public calls differ in
 * clock, repetition and lifetime, and pass these as flags to StartWait, which builds the wait and
 * picks the runner. Invoke alone has a second path, through the NextFrameCall queue.
 */
#include "foundation/scheduling/delayed_call_handler.h"

#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/scheduling/next_frame_call.h"
#include "platform/exceptions.h"
#include "platform/time.h"

namespace Kedo {

namespace {
// Real time waits are WaitRealtime routines, so that a repeating wait can be reset.
engine::WaitCondition WaitFor(float seconds, bool realtime) {
  if (realtime) return engine::Wait::For(CoroutineHandler::MakeWaitRealtime(seconds));
  return engine::Wait::Seconds(seconds);
}

engine::RoutineHandle StartWait(float seconds, bool realtime, DelayedCallHandler::Callback callback,
                                bool repeating, bool persistent) {
  return CoroutineHandler::Start(CoroutineHandler::InstructionCallback(
                                     WaitFor(seconds, realtime), std::move(callback), repeating),
                                 !persistent);
}
}  // namespace

engine::RoutineHandle DelayedCallHandler::DelayedCall(Callback callback, float t,
                                                      bool undestroyable) {
  // An empty callback is accepted here, unlike in Invoke; the Wait then ends without calling
  // anything.
  return StartWait(t, true, std::move(callback), false, undestroyable);
}

engine::RoutineHandle DelayedCallHandler::DelayedCallScaled(Callback callback, float t,
                                                            bool undestroyable) {
  return StartWait(t, false, std::move(callback), false, undestroyable);
}

void DelayedCallHandler::StopDelayedCall(const engine::RoutineHandle& call) {
  CoroutineHandler::Stop(call);
}

engine::RoutineHandle DelayedCallHandler::Invoke(const void* /*any*/, Callback callback, float time,
                                                 bool realtime, bool undestroyable) {
  if (!callback) throw engine::ArgumentNullException("callback");
  // With a last delta of 0.016, a time of 0.01 goes to the queue and 0.5 to a wait. The queue path
  // ignores realtime and undestroyable, and its null handle means the call cannot be stopped.
  if (time < engine::Time::deltaTime()) {
    NextFrameCall::Add(NextFrameCall::Action(std::move(callback)));
    return nullptr;
  }
  return StartWait(time, realtime, std::move(callback), false, undestroyable);
}

engine::RoutineHandle DelayedCallHandler::InvokeRepeating(const void* /*any*/, Callback callback,
                                                          float repeat_rate, bool realtime,
                                                          bool undestroyable) {
  if (!callback) throw engine::ArgumentNullException("callback");
  if (repeat_rate <= 0.0f) throw engine::ArgumentException("cannot be zero", "repeat_rate");
  // The wait starts anew after each call, so a rate of 0.5 calls at about 0.5, 1.0 and 1.5
  // seconds, until the handle is stopped or the runner goes away.
  return StartWait(repeat_rate, realtime, std::move(callback), true, undestroyable);
}

}  // namespace Kedo
