// A tutorial: gestures played one after another by one finger, the list repeated `loops`
// times. Hidden, the finger disappears while the tutorial keeps ticking its update callback;
// shown again, the gesture that was on starts over.
//
//   auto tutorial = std::make_unique<FingerTutorial>(std::make_shared<Tap>(lamp, false));
//   tutorial->SetLoops(3).OnComplete([] { ... });
//   tutorial->Play();
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hints/finger/finger.h"
#include "hints/finger/tutorial_primitive_base.h"
#include "platform/tween.h"

namespace Kedo_Tutorials {

class FingerTutorial {
 public:
  using Callback = TutorialPrimitiveBase::Callback;
  using PrimitivePtr = std::shared_ptr<TutorialPrimitiveBase>;

  std::vector<Callback> OnCompleteCallbacks;
  int32_t loops = 1;
  engine::Ref<Finger> finger;
  TutorialPrimitiveBase* activePrimitive = nullptr;
  TutorialPrimitiveBase* firstPrimitive = nullptr;
  TutorialPrimitiveBase* lastPrimitive = nullptr;
  bool isPlaying = false;
  engine::tween::Tween hideFingerTween;
  Callback onUpdateCallback;
  std::vector<PrimitivePtr> primitiveList;

  // Takes a free finger for the gestures. Null or no gestures is an argument error.
  explicit FingerTutorial(PrimitivePtr primitive);
  explicit FingerTutorial(std::vector<PrimitivePtr> primitives);
  FingerTutorial(const FingerTutorial&) = delete;
  FingerTutorial& operator=(const FingerTutorial&) = delete;
  // Stops and leaves the gestures as they were given.
  ~FingerTutorial();

  // Starts over from the first gesture.
  void Play();
  // Shows the finger again and restarts the gesture that was on.
  void Show();
  // Hides the finger; the tutorial keeps calling its update callback every frame.
  void Hide();
  // Holds the gesture and the finger where they are.
  void Pause();
  // Ends the gesture that is on; the next one starts.
  void NextStep();
  // Ends every gesture and gives the finger back.
  void Stop();
  // Plays the list `count` times (once for any count up to 1).
  FingerTutorial& SetLoops(int32_t count);
  FingerTutorial& OnUpdate(Callback callback);
  FingerTutorial& OnComplete(Callback callback);
  // Called after every gesture of the list ends, before the next starts.
  FingerTutorial& OnStepComplete(Callback callback);
  bool IsPlaying() const { return isPlaying; }

 private:
  void TakeFinger();
  void ReleaseFinger();
  void PlayPrimitive(TutorialPrimitiveBase* primitive);
  void OnPrimitiveComplete(size_t index);
  void AddLoop();
  void Complete();
  void KillHideTween();

  int32_t loopsToPlay_ = 1;
  bool ownsFinger_ = false;
  // The completion callbacks this tutorial gave its gestures, taken back when it goes.
  std::vector<Callback> chain_;
  std::vector<Callback> stepCallbacks_;
  // Expires with the tutorial: callbacks that may end it check it before going on.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Kedo_Tutorials
