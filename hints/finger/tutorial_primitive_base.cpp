/*
 * Drives a gesture from Play to its end and turns tween events into callback lists. Play shows the
 * finger, then has the subclass start its clips and build its tweens, usually through
 * StartPointTimeline or tParams. The resulting `tween` is the shared state that Pause, Complete,
 * Kill and the destructor act on.
 */
#include "hints/finger/tutorial_primitive_base.h"

#include <exception>

#include "hints/finger/finger_utils.h"
#include "platform/log.h"

namespace Kedo_Tutorials {

using engine::tween::Tween;
using engine::tween::TweenParams;

TutorialPrimitiveBase::~TutorialPrimitiveBase() { FingerUtils::KillAndClear(tween); }

void TutorialPrimitiveBase::Kill() { FingerUtils::KillAndClear(tween); }

void TutorialPrimitiveBase::Pause() {
  tween.Pause();
  if (finger) finger->Pause();
}

void TutorialPrimitiveBase::Complete() {
  if (tween.IsActive() && tween.Duration(true) >= 0.0f) {
    // Completion already runs onCompleteCallbacks, so the return below keeps them from running
    // twice. A negative full duration is treated as endless and takes the other way.
    tween.Complete();  // runs the remaining passes' callbacks and the completion
    return;
  }
  // An endless timeline has no end of its own, and a killed one none left: stepping on must
  // still move the tutorial forward.
  Kill();
  // Runs after Kill, so a callback that plays this gesture again does not have its new timeline
  // ended.
  StartCallbacks(onCompleteCallbacks);
}

TutorialPrimitiveBase& TutorialPrimitiveBase::SetEase(engine::tween::Ease value) {
  ease = value;
  return *this;
}

void TutorialPrimitiveBase::Play() {
  // Subclasses use `finger` in DefineAnimation without a test and rely on this one.
  if (!finger) return;
  finger->Show();
  if (finger->skeleton) finger->skeleton->SetUnscaledTime(unscaledTime);
  // Clips come before tweens: TapNHold, for one, sets its phase here and its timeline then reads
  // it.
  DefineAnimation();
  CreateTweens();
}

void TutorialPrimitiveBase::StartCallbacks(CallbackList list) {
  // `list` is a copy: a callback may end the tutorial and with it this primitive.
  for (const Callback& callback : list) {
    if (!callback) continue;
    try {
      callback();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
  }
}

// The callbacks capture `this`, so the tween must end before the primitive does. They read the
// lists when they fire, so a callback added after Play still runs.
TweenParams TutorialPrimitiveBase::tParams(bool withEaseAndSpeed) {
  TweenParams params;
  params.SetLoops(loops, loopType).SetDelay(delay).SetUpdate(unscaledTime);
  if (withEaseAndSpeed) {
    if (ease != engine::tween::Ease::Unset) params.SetEase(ease);
    params.SetSpeedBased(speedBased);
  }
  params.OnStart([this] { StartCallbacks(onStartCallbacks); })
      .OnUpdate([this] { StartCallbacks(onUpdateCallbacks); })
      .OnStepComplete([this] { StartCallbacks(onStepCompleteCallbacks); })
      .OnPause([this] { StartCallbacks(onPauseCallbacks); })
      .OnWaypointChange([this](int) { StartCallbacks(onWaypointChangeCallbacks); })
      .OnComplete([this] { StartCallbacks(onCompleteCallbacks); });
  return params;
}

engine::Transform* TutorialPrimitiveBase::fingerTransform() const {
  return finger ? finger->transform() : nullptr;
}

void TutorialPrimitiveBase::PlaceFinger(const engine::Vector3& at,
                                        const engine::Ref<engine::Transform>& parent) {
  // The parent is tested on each call; once it dies, the finger goes back to `at`.
  if (engine::Transform* t = fingerTransform()) t->SetPosition(parent ? parent->position() : at);
}

void TutorialPrimitiveBase::StartPointTimeline(float seconds, const engine::Vector3& at,
                                               const engine::Ref<engine::Transform>& parent) {
  FingerUtils::KillAndClear(tween);
  PlaceFinger(at, parent);
  engine::tween::FloatCallback follow;
  // Following is set up only if the parent is alive at the start. Point and parent are captured by
  // copy, so later changes to the fields leave this timeline as it is.
  if (parent) follow = [this, at, parent](float) { PlaceFinger(at, parent); };
  // The value from 0 to 1 is not used; the tween serves to count time and passes.
  tween = engine::tween::DOVirtual::Float(0.0f, 1.0f, seconds, follow).SetAs(tParams());
}

}  // namespace Kedo_Tutorials
