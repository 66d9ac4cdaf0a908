/*
 * Works out a launch velocity from the horizontal distance to the target and the firing angle,
 * then flies the object in one of two ways. SetStartMove raises a flag that the next Update uses
 * up, and Aim must succeed before anything moves. Launch gives the velocity to the rigidbody;
 * FollowPath turns it into waypoints and lets a tween carry the object along them.
 */
#include "game/characters/movement.h"

#include <cmath>
#include <span>
#include <string>

#include "platform/log.h"
#include "platform/math.h"

namespace game {

NL_REGISTER_COMPONENT(Movement, "custom");

using engine::Vector2;
using engine::Vector3;

// A start request made before this runs is dropped. _use_physics is put back to false as well, so
// a physics throw has to be chosen after Start.
void Movement::Start() {
  _start_move = false;
  _startPos = transform()->position();
  _path = {};
  _gravity = 9.8f;
  _rigidbody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
  _use_physics = false;
}

void Movement::Update() {
  if (!_start_move) return;
  if (_use_physics)
    Launch();
  else
    FollowPath();
  // Cleared even when the throw failed, so a missing target warns once per request and not on
  // every frame.
  _start_move = false;
}

// Only x counts; the target's height is ignored. For dx 10, 45 degrees and g 9.81, reach is 0.102,
// v about 9.9 and the velocity about (7, 7). The output is written only on success, which
// LaunchVelocity relies on for its zero.
bool Movement::ComputeLaunch(Vector2& velocity) const {
  if (!_target_point) return false;
  const float dx = _target_point->position().x - transform()->position().x;
  const float theta = _firing_angle * 0.017453292f;
  const float g = engine::Physics2D::gravity().magnitude();
  // The range of a throw at speed v is v² sin 2θ / g. A target on the left is reached the same
  // way, thrown to the left.
  const float reach = std::sin(2.0f * theta) / g;
  // Angle 0 gives no reach and 120 degrees a negative one; zero gravity makes it infinite. The
  // negated test also catches NaN.
  if (!(reach > 0.0f) || !std::isfinite(reach)) return false;
  const float v = std::sqrt(std::fabs(dx) / reach);
  const float direction = dx < 0.0f ? -1.0f : 1.0f;
  velocity = {direction * v * std::cos(theta), v * std::sin(theta)};
  return true;
}

Vector2 Movement::LaunchVelocity() const {
  Vector2 velocity = Vector2::zero();
  ComputeLaunch(velocity);
  return velocity;
}

bool Movement::Aim(Vector2& velocity) const {
  if (!_target_point) {
    engine::Debug::LogWarning(name() + ": no target to throw to");
    return false;
  }
  if (!ComputeLaunch(velocity)) {
    engine::Debug::LogWarning(name() + ": no arc reaches the target at " +
                              std::to_string(_firing_angle) + " degrees");
    return false;
  }
  return true;
}

void Movement::Launch() {
  if (!_rigidbody) {
    engine::Debug::LogWarning(name() + ": a physics throw needs a Rigidbody2D");
    return;
  }
  Vector2 velocity;
  if (!Aim(velocity)) return;
  // A kinematic body would not fall under gravity, so this has to be off for the arc to form.
  _rigidbody->SetIsKinematic(false);
  _rigidbody->SetVelocity(velocity);
}

void Movement::ComputePath(Vector2 velocity) {
  const float g = engine::Physics2D::gravity().magnitude();
  // Point i lies at 0.085 * i seconds, so the first is already off the start and the last is at
  // 2.125 s, whatever the distance. With velocity (7, 7) and g 9.81 the first point is about
  // (0.595, 0.56) from _startPos.
  for (int i = 1; i <= COUNT_OF_WAYPOINTS; ++i) {
    const float t = kPointStep * static_cast<float>(i);
    Vector3& point = _path[static_cast<size_t>(i - 1)];
    point = {_startPos.x + velocity.x * t, _startPos.y + velocity.y * t - 0.5f * g * t * t, 0.0f};
    if (engine::GameObject* marker_template = _point_prefab.get()) {
      engine::GameObject* marker = engine::Instantiate(marker_template);
      marker->transform()->SetPositionAndRotation(point, engine::Quaternion::identity());
    }
  }
}

void Movement::FollowPath() {
  Vector2 velocity;
  if (!Aim(velocity)) return;
  ComputePath(velocity);
  _current_waypoint = 0;
  TurnTowards(_path[0]);
  flight_ = engine::tween::DOPath(transform(), std::span<const Vector3>(_path), kFlightSeconds,
                                  engine::tween::PathType::CatmullRom,
                                  engine::tween::PathMode::Sidescroller2D, 10)
                .OnWaypointChange(NL_BIND(this, &Movement::OnWaypointChange));
}

void Movement::OnWaypointChange(int /*waypoint*/) {
  // Counts by itself and ignores the number passed in; the check keeps the index at 24, the last
  // point.
  if (_current_waypoint >= COUNT_OF_WAYPOINTS - 1) return;
  ++_current_waypoint;
  TurnTowards(_path[static_cast<size_t>(_current_waypoint)]);
}

void Movement::TurnTowards(const Vector3& point) {
  engine::Transform* self = transform();
  // LookAt serves only to measure the pitch; the rotation set below replaces it. A level point on
  // the right gives -90 and one on the left 90, so the object's upper side leads.
  self->LookAt(point);
  const float e = self->eulerAngles().x;
  const float z = point.x < self->position().x ? 90.0f + e : -90.0f - e;
  self->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, z));
}

void Movement::Fields(engine::FieldVisitor& v) {
  v("_target_point", _target_point);
  v("_firing_angle", _firing_angle);
  v("_point_prefab", _point_prefab);
  v("_use_physics", _use_physics);
}

}  // namespace game
