// A swipe: at one point, where the hand travels within its clip (SwipeType::Position), or from
// one point to another, where the finger itself travels (SwipeType::Interval).
#pragma once

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class Swipe : public TutorialPrimitive<Swipe> {
 public:
  engine::Vector3 position;
  engine::Vector3 startPosition;
  engine::Vector3 endPosition;
  Directions direction = Directions::Up;
  SwipeType swipeType = SwipeType::Position;
  FingerAnimations swipeAnimation = FingerAnimations::Swipe_Up;

  // A swipe towards `direction` through `at`.
  Swipe(engine::Vector3 at, Directions direction);
  Swipe(engine::Transform* at, Directions direction);
  // A swipe from `start` to `end`; its direction is the main axis of the way.
  Swipe(engine::Vector3 start, engine::Vector3 end);
  Swipe(engine::Transform* start, engine::Transform* end);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;
};

}  // namespace Kedo_Tutorials
