/*
 * Runs a list of gestures as a chain driven by their completion callbacks. Play or Show starts a
 * gesture; when it ends, OnPrimitiveComplete runs the step callbacks and starts the next one, or
 * lets AddLoop repeat the list or finish. The finger is borrowed from FingerManager, and
 * ownsFinger_ tells whether it is still held, since the reference itself stays after the finger is
 * given back. The gestures are shared with the caller, so the callbacks added here are removed on
 * destruction.
 */
#include "hints/finger/finger_tutorial.h"

#include <algorithm>

#include "hints/finger/finger_manager.h"
#include "hints/finger/finger_utils.h"
#include "platform/exceptions.h"

namespace Kedo_Tutorials {

FingerTutorial::FingerTutorial(PrimitivePtr primitive)
    : FingerTutorial(std::vector<PrimitivePtr>{std::move(primitive)}) {}

FingerTutorial::FingerTutorial(std::vector<PrimitivePtr> primitives)
    : primitiveList(FingerUtils::CopyList(primitives)) {
  if (primitiveList.empty()) throw engine::ArgumentException("no gestures", "primitives");
  for (const PrimitivePtr& p : primitiveList) {
    if (!p) throw engine::ArgumentNullException("primitives");
  }
  firstPrimitive = primitiveList.front().get();
  lastPrimitive = primitiveList.back().get();
  TakeFinger();
  for (size_t i = 0; i < primitiveList.size(); ++i) {
    // The position is captured, so each completion knows its successor; the copy in chain_ is what
    // the destructor later erases.
    Callback next = [this, i] { OnPrimitiveComplete(i); };
    primitiveList[i]->onCompleteCallbacks.push_back(next);
    chain_.push_back(next);
  }
  FingerManager::allTutorials.push_back(this);
}

FingerTutorial::~FingerTutorial() {
  std::erase(FingerManager::allTutorials, this);
  Stop();
  for (size_t i = 0; i < primitiveList.size(); ++i) {
    std::erase(primitiveList[i]->onCompleteCallbacks, chain_[i]);
  }
}

void FingerTutorial::Play() {
  KillHideTween();
  if (!ownsFinger_) TakeFinger();
  if (activePrimitive) activePrimitive->Kill();
  // AddLoop counts loops down, so each Play refills it from the number SetLoops stored.
  loops = loopsToPlay_;
  activePrimitive = firstPrimitive;
  PlayPrimitive(activePrimitive);
  if (finger) finger->Resume();
  isPlaying = true;
}

void FingerTutorial::Show() {
  KillHideTween();
  if (!ownsFinger_) TakeFinger();
  if (finger) finger->Show();
  // After a Hide or Stop this is still the gesture that was on; loops is not refilled, so the
  // earlier count continues.
  if (!activePrimitive) activePrimitive = firstPrimitive;
  PlayPrimitive(activePrimitive);
  if (finger) finger->Resume();
  isPlaying = true;
}

void FingerTutorial::Hide() {
  // A finger given back may serve another tutorial now: leave it alone.
  if (ownsFinger_ && finger) finger->Hide();
  if (activePrimitive) activePrimitive->Kill();
  KillHideTween();
  // Nothing is animated: with no setter and endless repeats, the tween only serves as a per-frame
  // clock for the update callback until KillHideTween ends it.
  hideFingerTween =
      engine::tween::DOVirtual::Float(0.0f, 1.0f, FingerUtils::INFINITY_VALUE, nullptr)
          .SetLoops(-1)
          .OnUpdate([this] {
            if (onUpdateCallback) onUpdateCallback();
          });
  isPlaying = false;
}

void FingerTutorial::Pause() {
  KillHideTween();
  if (ownsFinger_) {
    if (activePrimitive) activePrimitive->Pause();
    if (finger) finger->Pause();
  }
  isPlaying = false;
}

void FingerTutorial::NextStep() {
  KillHideTween();
  if (!ownsFinger_) return;  // stopped or ended: no gesture is on
  if (activePrimitive) activePrimitive->Complete();
}

void FingerTutorial::Stop() {
  KillHideTween();
  for (const PrimitivePtr& p : primitiveList) p->Kill();
  ReleaseFinger();
  isPlaying = false;
}

FingerTutorial& FingerTutorial::SetLoops(int32_t count) {
  loops = loopsToPlay_ = count;
  return *this;
}

FingerTutorial& FingerTutorial::OnUpdate(Callback callback) {
  onUpdateCallback = std::move(callback);
  return *this;
}

FingerTutorial& FingerTutorial::OnComplete(Callback callback) {
  OnCompleteCallbacks.push_back(std::move(callback));
  return *this;
}

FingerTutorial& FingerTutorial::OnStepComplete(Callback callback) {
  stepCallbacks_.push_back(std::move(callback));
  return *this;
}

// A finger given back (by Stop or the end) may belong to another tutorial by now, so playing
// again takes a free one.
void FingerTutorial::TakeFinger() {
  finger = FingerManager::GetAvaliableFinger();
  ownsFinger_ = static_cast<bool>(finger);
  if (finger) finger->Ocupy();
  for (const PrimitivePtr& p : primitiveList) p->SetFinger(finger.get());
}

void FingerTutorial::ReleaseFinger() {
  if (ownsFinger_ && finger) finger->Release();
  ownsFinger_ = false;
}

void FingerTutorial::PlayPrimitive(TutorialPrimitiveBase* primitive) {
  activePrimitive = primitive;
  if (primitive) primitive->Play();
}

void FingerTutorial::OnPrimitiveComplete(size_t index) {
  // A step callback may destroy this tutorial. The weak pointer is a local, so it can be checked
  // afterwards without touching a member.
  const std::weak_ptr<int> alive = alive_;
  TutorialPrimitiveBase::StartCallbacks(stepCallbacks_);
  if (alive.expired()) return;
  if (index + 1 < primitiveList.size()) {
    PlayPrimitive(primitiveList[index + 1].get());
  } else {
    AddLoop();
  }
}

void FingerTutorial::AddLoop() {
  // With SetLoops(3) the count goes 3 to 2 and 2 to 1, each replaying the list, then 1 to 0 and
  // finishes: three passes. A count of 0 drops to -1 after one pass and ends there.
  loops -= 1;
  if (loops >= 1) {
    activePrimitive = firstPrimitive;
    PlayPrimitive(activePrimitive);
    return;
  }
  if (activePrimitive) activePrimitive->Kill();
  Complete();
}

void FingerTutorial::Complete() {
  KillHideTween();
  ReleaseFinger();
  // Set before the callbacks: one of them may end the tutorial.
  isPlaying = false;
  TutorialPrimitiveBase::StartCallbacks(OnCompleteCallbacks);
}

void FingerTutorial::KillHideTween() { FingerUtils::KillAndClear(hideFingerTween); }

}  // namespace Kedo_Tutorials
