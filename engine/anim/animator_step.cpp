// Animator, one frame: play the state's clip (events), take a transition, put the pose on.
#include <cmath>

#include "engine/anim/animator_runtime.h"
#include "engine/anim/clip_events.h"
#include "platform/animation.h"

namespace engine {
namespace {

using detail::Condition;
using detail::ConditionMode;
using detail::Transition;

// Whether the normalized time passed `exit` while going from p0 to p1 (reaching it counts when
// the state was just entered). Below 1 the exit comes round again on every loop.
bool PassedExitTime(float exit, float p0, float p1, bool fresh) {
  if (exit < 1.0f) {
    // Shifting by the exit puts each loop's exit on a whole number, so a change of floor means one
    // was passed. With exit 0.75, going from 1.7 to 1.8 gives 0.95 to 1.05, floors 0 and 1:
    // passed.
    const double lo = static_cast<double>(p0) - exit;
    const double hi = static_cast<double>(p1) - exit;
    // Whole numbers below zero are not exits; without this, -1.25 to -0.9 would count as a pass.
    if (hi < 0.0) return false;
    if (fresh && lo == 0.0) return true;
    return std::floor(hi) > std::floor(lo);
  }
  // From 1 up the exit comes only once: the step must start before it and reach or cross it.
  return (p0 < exit || (fresh && p0 == exit)) && p1 >= exit;
}

// The mode decides which slot of the value is read. The condition's parameter index is used
// unchecked, so it must be valid for rt.values.
bool Holds(const Condition& c, const Animator::Runtime& rt, AnimatorControllerParameterType type) {
  const auto& v = rt.values[static_cast<size_t>(c.parameter)];
  const bool isInt = type == AnimatorControllerParameterType::Int;
  switch (c.mode) {
    case ConditionMode::If:
      return v.b;
    case ConditionMode::IfNot:
      return !v.b;
    case ConditionMode::Greater:
      return isInt ? static_cast<float>(v.i) > c.threshold : v.f > c.threshold;
    case ConditionMode::Less:
      return isInt ? static_cast<float>(v.i) < c.threshold : v.f < c.threshold;
    case ConditionMode::Equals:
      // The threshold loses its fraction before the comparison: 2.7 matches the integer 2.
      return v.i == static_cast<int>(c.threshold);
    case ConditionMode::NotEqual:
      return v.i != static_cast<int>(c.threshold);
  }
  return false;
}

}  // namespace

void Animator::Advance(float deltaTime) {
  Runtime& rt = Bound();
  const RuntimeAnimatorController* controller = rt.controller.get();
  if (!controller || rt.state < 0) return;
  const auto& state = controller->data().states[static_cast<size_t>(rt.state)];
  const AnimationClip* clip = controller->clipOfState(rt.state);
  // Old time and freshness are kept because both are overwritten before the events and the exit
  // times need them.
  const float before = rt.time;
  const bool fresh = rt.fresh;
  const uint32_t changes = rt.changes;
  // Time moves on before events fire, so a called method that asks for the state info sees this
  // step's time.
  rt.time += deltaTime * state.speed;
  rt.fresh = false;
  if (clip) {
    const detail::EventTarget target{gameObject(), this, rt.label, clip->name(), &rt.reported};
    // A call may destroy this animator or swap its controller: then this step is over.
    if (!detail::FireEventsPlayed(clip->data(), before, rt.time, fresh, target)) return;
    // Must come after the check above: rt belongs to this animator and is gone if the call
    // destroyed it.
    if (rt.changes != changes) return;
  }
  const float length = detail::EffectiveLength(clip);
  // With a 2 second clip, going from 1.7 to 1.9 seconds passes 0.85 and 0.95, which crosses an
  // exit at 0.9. The pose is applied afterwards, so a state entered here already shows its first
  // moment.
  TakeTransition(before / length, rt.time / length, fresh);
  ApplyPose();
}

// Takes at most one transition per step, the first that qualifies: any-state transitions in list
// order, then the state's own.
bool Animator::TakeTransition(float p0, float p1, bool fresh) {
  Runtime& rt = *runtime_;
  const auto& data = rt.controller->data();
  const auto& own = data.states[static_cast<size_t>(rt.state)].transitions;
  auto tryOne = [&](const Transition& t, bool fromAny) {
    if (fromAny && t.to == rt.state && !t.canTransitionToSelf) return false;
    if (t.hasExitTime && !PassedExitTime(t.exitTime, p0, p1, fresh)) return false;
    // All conditions are tested before any trigger is cleared, so a transition that fails halfway
    // leaves its triggers set for the others.
    for (const Condition& c : t.conditions) {
      if (!Holds(c, rt, data.parameters[static_cast<size_t>(c.parameter)].type)) return false;
    }
    // The triggers a transition used are spent.
    for (const Condition& c : t.conditions) {
      if (data.parameters[static_cast<size_t>(c.parameter)].type ==
          AnimatorControllerParameterType::Trigger) {
        rt.values[static_cast<size_t>(c.parameter)].b = false;
      }
    }
    EnterState(t.to);
    return true;
  };
  for (const Transition& t : data.anyState) {
    if (tryOne(t, true)) return true;
  }
  for (const Transition& t : own) {
    if (tryOne(t, false)) return true;
  }
  return false;
}

// Time past the exit is not carried over. Entering the state already playing restarts it the same
// way, and its events at time zero become due again.
void Animator::EnterState(int state) {
  Runtime& rt = *runtime_;
  rt.state = state;
  rt.time = 0.0f;
  rt.fresh = true;
}

// Bindings are kept in rt.bindings between frames until the controller changes. A state without a
// clip writes nothing.
void Animator::ApplyPose() {
  Runtime& rt = *runtime_;
  const AnimationClip* clip = rt.controller->clipOfState(rt.state);
  if (!clip) return;
  const auto& bindings =
      detail::BindingsFor(rt.bindings, clip->data(), *transform(), rt.label, clip->name());
  detail::SampleClip(bindings, detail::ClipTime(clip->data(), rt.time));
}

}  // namespace engine
