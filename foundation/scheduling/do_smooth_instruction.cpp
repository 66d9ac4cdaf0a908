/*
 * Each MoveNext moves current by speed times frame time, reports it, and then decides between
 * another frame, another pass and the end. Floats share the vector fields by living in x, with y
 * and z at 0 on both sides. The set-up calls return shared_from_this(), so the object must already
 * be owned by a shared_ptr when they are used.
 */
#include "foundation/scheduling/do_smooth_instruction.h"

#include "foundation/utility/utils.h"
#include "platform/time.h"

namespace Kedo {

DoSmoothInstruction::DoSmoothInstruction(engine::Vector3 current_value,
                                         engine::Vector3 target_value, float duration,
                                         VectorChange onChange)
    : startValue(current_value),
      current(current_value),
      target(target_value),
      likeVector(true),
      changeVector(std::move(onChange)) {
  if (duration > 0.0f) {
    multiplier = Utils::CalcMultiplier(current, target, duration);
  } else {
    // Without a duration the multiplier stays 0, so Step does nothing and the first MoveNext
    // reports the target.
    current = target;
  }
}

DoSmoothInstruction::DoSmoothInstruction(float current_value, float target_value, float duration,
                                         FloatChange onChange)
    : startValue(current_value, 0.0f, 0.0f),
      current(current_value, 0.0f, 0.0f),
      target(target_value, 0.0f, 0.0f),
      changeFloat(std::move(onChange)) {
  if (duration > 0.0f) {
    multiplier = Utils::CalcMultiplier(current_value, target_value, duration);
  } else {
    current = target;
  }
}

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::OnComplete(std::function<void()> next) {
  if (!complete) {
    complete = std::move(next);
  } else if (next) {
    // Callbacks run in the order they were added; the old one is moved into the lambda before
    // complete is overwritten.
    complete = [first = std::move(complete), second = std::move(next)] {
      first();
      second();
    };
  }
  return shared_from_this();
}

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::SetUnscaleTime(bool unscale) {
  unscaledTime = unscale;
  return shared_from_this();
}

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::SetLoop(int count, bool yoyo) {
  // loopCount holds the passes still to come after the present one: 3 becomes 2 and 1 becomes 0. A
  // negative count is kept and never counted down.
  loopCount = count > 0 ? count - 1 : count;
  likeYoyo = yoyo;
  return shared_from_this();
}

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::From() {
  std::swap(current, target);
  return shared_from_this();
}

void DoSmoothInstruction::Step() {
  if (multiplier == 0.0f) return;
  const float step =
      (unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime()) * multiplier;
  if (likeVector) {
    current = engine::Vector3::MoveTowards(current, target, step);
  } else {
    current.x = engine::Mathf::MoveTowards(current.x, target.x, step);
  }
}

void DoSmoothInstruction::StartNextPass() {
  if (likeYoyo) {
    // After a pass from 0 to 1 the way back gets target 0 and startValue 1, so a third pass turns
    // round again.
    target = startValue;
    startValue = current;
  } else {
    current = startValue;
  }
  if (loopCount > 0) --loopCount;
}

bool DoSmoothInstruction::MoveNext() {
  Step();
  // Reported before the end test, so the callbacks get the final value before complete runs.
  if (changeFloat) changeFloat(current.x);
  if (changeVector) changeVector(current);
  if (current != target) return true;
  if (loopCount == 0) {
    if (complete) complete();
    return false;
  }
  StartNextPass();
  return true;
}

}  // namespace Kedo
