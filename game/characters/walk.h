// The straight walks of the characters: the old walk stops where it is, the new one starts from
// there at a steady speed and calls back at its end.
#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/tween.h"

namespace game {

// A kid's walk: 5 units per second, measured in the picture plane (x, y).
engine::tween::Tween KidWalk(engine::Transform* who, engine::Vector3 pos,
                             engine::tween::TweenCallback onArrived);
// A grown-up's walk: 0.3 s per unit of the full distance (about 3.3 units per second).
engine::tween::Tween AdultWalk(engine::Transform* who, engine::Vector3 pos,
                               engine::tween::TweenCallback onArrived);

}  // namespace game
