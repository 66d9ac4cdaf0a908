// A gesture of the finger with its timing: the clips it plays (DefineAnimation) and the tweens
// that place and move the finger (CreateTweens). The primitive's main tween is its timeline:
// its loops, passes and end run the callback lists, which is how a tutorial chains gestures.
//
//   auto tap = std::make_shared<Tap>(lamp->position(), false);
//   tap->SetLoops(3).OnComplete([] { ... });
#pragma once

#include <cstdint>
#include <vector>

#include "hints/finger/finger.h"
#include "platform/tween.h"

namespace Kedo_Tutorials {

class TutorialPrimitiveBase {
 public:
  using Callback = engine::tween::TweenCallback;
  using CallbackList = std::vector<Callback>;

  CallbackList onStartCallbacks;
  CallbackList onCompleteCallbacks;
  CallbackList onStepCompleteCallbacks;
  CallbackList onPauseCallbacks;
  CallbackList onUpdateCallbacks;
  CallbackList onWaypointChangeCallbacks;
  int32_t loops = 1;
  engine::tween::LoopType loopType = engine::tween::LoopType::Restart;
  float duration = 0.0f;
  float delay = 0.0f;
  engine::tween::Ease ease = engine::tween::Ease::Unset;  // Unset: the tween library's default
  bool speedBased = false;
  bool unscaledTime = false;
  engine::Ref<Finger> finger;

  TutorialPrimitiveBase() = default;
  TutorialPrimitiveBase(const TutorialPrimitiveBase&) = delete;
  TutorialPrimitiveBase& operator=(const TutorialPrimitiveBase&) = delete;
  // Ends the tweens: their callbacks point here.
  virtual ~TutorialPrimitiveBase();

  // Ends the gesture where it is, without its completion.
  virtual void Kill();
  // Holds the timeline and the finger's clips.
  virtual void Pause();
  // Ends the gesture at once and runs its completion (an endless or stopped one too).
  virtual void Complete();
  virtual TutorialPrimitiveBase& SetEase(engine::tween::Ease value);

  // Shows the finger, starts its clips and its tweens. Does nothing without a finger.
  void Play();
  void SetFinger(Finger* value) { finger = value; }
  // Runs every callback of `list`; one that throws is logged and the others still run.
  static void StartCallbacks(CallbackList list);

 protected:
  virtual void DefineAnimation() = 0;
  virtual void CreateTweens() = 0;
  // The tween options from the fields, with callbacks that run the lists. `withEaseAndSpeed`
  // false leaves ease and speed basis to whoever applies them elsewhere.
  engine::tween::TweenParams tParams(bool withEaseAndSpeed = true);
  // The finger's transform (null without a finger).
  engine::Transform* fingerTransform() const;
  // Places the finger at `parent` (when alive) or else at `at`.
  void PlaceFinger(const engine::Vector3& at, const engine::Ref<engine::Transform>& parent);
  // The timeline of a gesture at one point: a value tween of `seconds` per pass with the
  // options of the fields, keeping the finger on `parent` while it runs.
  void StartPointTimeline(float seconds, const engine::Vector3& at,
                          const engine::Ref<engine::Transform>& parent);

  engine::tween::Tween tween;
};

// The fluent setters, returning the primitive itself.
template <class Self>
class TutorialPrimitive : public TutorialPrimitiveBase {
 public:
  Self& OnComplete(Callback c) { return Add(onCompleteCallbacks, std::move(c)); }
  Self& OnStart(Callback c) { return Add(onStartCallbacks, std::move(c)); }
  Self& OnPause(Callback c) { return Add(onPauseCallbacks, std::move(c)); }
  Self& OnUpdate(Callback c) { return Add(onUpdateCallbacks, std::move(c)); }
  Self& OnStepComplete(Callback c) { return Add(onStepCompleteCallbacks, std::move(c)); }
  Self& SetDelay(float seconds) {
    delay = seconds;
    return self();
  }
  // `count` passes in all; -1 repeats for ever.
  Self& SetLoops(int32_t count, engine::tween::LoopType type = engine::tween::LoopType::Restart) {
    loops = count;
    loopType = type;
    return self();
  }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Add(CallbackList& list, Callback c) {
    list.push_back(std::move(c));
    return self();
  }
};

}  // namespace Kedo_Tutorials
