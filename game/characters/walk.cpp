/*
 * Turns a distance into a duration and moves a transform there at constant speed through one
 * shared tween helper. From (0, 0, 0) to (3, 4, 12) a kid counts 5 units and takes 1 s, a grown-up
 * counts 13 and takes 3.9 s.
 */
#include "game/characters/walk.h"

namespace game {

using engine::tween::DOMove;
using engine::tween::Ease;
using engine::tween::Tween;
using engine::tween::Tweens;

namespace {
Tween StraightWalk(engine::Transform* who, engine::Vector3 pos, float seconds,
                   engine::tween::TweenCallback onArrived) {
  // The old walk stops where it is (not completed): the new one starts from there.
  Tweens::Kill(who);
  // Linear easing keeps the speed even along the way, which the durations worked out by the
  // callers assume.
  return DOMove(who, pos, seconds).SetEase(Ease::Linear).OnComplete(std::move(onArrived));
}
}  // namespace

Tween KidWalk(engine::Transform* who, engine::Vector3 pos, engine::tween::TweenCallback onArrived) {
  const engine::Vector3 from = who->position();
  const float distance = engine::Vector2::Distance({from.x, from.y}, {pos.x, pos.y});
  return StraightWalk(who, pos, distance / 5.0f, std::move(onArrived));
}

Tween AdultWalk(engine::Transform* who, engine::Vector3 pos,
                engine::tween::TweenCallback onArrived) {
  const float distance = engine::Vector3::Distance(who->position(), pos);
  return StraightWalk(who, pos, 0.3f * distance, std::move(onArrived));
}

}  // namespace game
