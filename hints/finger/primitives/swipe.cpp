/*
 * Shows a swipe in one of two ways, settled by the constructor used. Given a point and a
 * direction, the finger stays put and the clip carries the motion. Given two points, a stationary
 * clip plays while a move tween carries the finger. Transforms are read once at construction and
 * not followed afterwards.
 */
#include "hints/finger/primitives/swipe.h"

#include <cmath>

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

namespace {

engine::Vector3 PositionOf(engine::Transform* t) { return t ? t->position() : engine::Vector3(); }

FingerAnimations SwipeClip(Directions direction, bool stationary) {
  switch (direction) {
    case Directions::Up:
      return stationary ? FingerAnimations::Swipe_Up_Stationary : FingerAnimations::Swipe_Up;
    case Directions::Down:
      return stationary ? FingerAnimations::Swipe_Down_Stationary : FingerAnimations::Swipe_Down;
    case Directions::Left:
      return stationary ? FingerAnimations::Swipe_Left_Stationary : FingerAnimations::Swipe_Left;
    case Directions::Right:
      return stationary ? FingerAnimations::Swipe_Right_Stationary : FingerAnimations::Swipe_Right;
  }
  return FingerAnimations::Swipe_Up;
}

// The longer of x and y decides, and z is ignored: (3,-5) is Down. A tie goes to the horizontal,
// so (-4,4) is Left, and no movement at all, (0,0), is Right.
Directions MainDirection(engine::Vector3 way) {
  if (std::fabs(way.x) >= std::fabs(way.y))
    return way.x < 0.0f ? Directions::Left : Directions::Right;
  return way.y < 0.0f ? Directions::Down : Directions::Up;
}

}  // namespace

Swipe::Swipe(engine::Vector3 at, Directions direction_)
    : position(at),
      startPosition(at),
      endPosition(at),
      direction(direction_),
      swipeType(SwipeType::Position),
      swipeAnimation(SwipeClip(direction_, false)) {}

Swipe::Swipe(engine::Transform* at, Directions direction_) : Swipe(PositionOf(at), direction_) {}

// The clip is derived from `direction`, which works because that member is declared before
// swipeAnimation and so is initialized first. Changing `direction` later does not change the clip.
Swipe::Swipe(engine::Vector3 start, engine::Vector3 end)
    : position(start),
      startPosition(start),
      endPosition(end),
      direction(MainDirection(end - start)),
      swipeType(SwipeType::Interval),
      swipeAnimation(SwipeClip(direction, true)) {}

Swipe::Swipe(engine::Transform* start, engine::Transform* end)
    : Swipe(PositionOf(start), PositionOf(end)) {}

void Swipe::DefineAnimation() {
  finger->SetAnimation(swipeAnimation, FingerAnimations::None, true);
}

void Swipe::CreateTweens() {
  if (swipeType == SwipeType::Position) {
    StartPointTimeline(FingerUtils::SWIPE_ANIM_LEENGTH(), position, {});
    return;
  }
  FingerUtils::KillAndClear(tween);
  PlaceFinger(startPosition, {});
  // The move takes as long as the clip, so hand and finger finish a pass together under the
  // default timing.
  tween = engine::tween::DOMove(fingerTransform(), endPosition, FingerUtils::SWIPE_ANIM_LEENGTH())
              .SetAs(tParams());
}

}  // namespace Kedo_Tutorials
