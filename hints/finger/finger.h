// The finger: the hand object a tutorial moves about, with the skeleton whose clips are the
// gestures. Fingers are pooled by FingerManager; one tutorial owns a finger at a time.
#pragma once

#include <string_view>

#include "hints/finger/finger_animations.h"
#include "platform/objects.h"
#include "platform/skeleton.h"

namespace Kedo_Tutorials {

class Finger : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  // Not owned by a tutorial.
  bool avaliable = true;

  // Activates the finger's object.
  void Show();
  // Deactivates the finger's object.
  void Hide();
  // Marks the finger as owned by a tutorial.
  void Ocupy();
  // Gives the finger back to the pool: available and hidden.
  void Release();
  bool isAvaliable() const { return avaliable; }
  // Holds the clips where they are (skeleton time scale 0).
  void Pause();
  // Lets the clips run again (time scale 1).
  void Resume();
  // Plays `anim`, then `anim2` unless it is None; `loop` as FingerUtils::SetSpineAnimation
  // takes it.
  void SetAnimation(FingerAnimations anim, FingerAnimations anim2, bool loop);
  void SetAnimation(std::string_view anim, std::string_view anim2, bool loop);

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Kedo_Tutorials
