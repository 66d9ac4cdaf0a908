// A throw along a ballistic arc: the launch speed that lands on the target at the firing angle,
// then either the 2D physics flies the object, or the object follows the arc's points (a marker
// dropped at each) on a smooth path, turning to face the next point.
#pragma once

#include <array>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics2d.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace game {

class Movement : public engine::Behaviour {
 public:
  static constexpr int COUNT_OF_WAYPOINTS = 25;
  static constexpr float kPointStep = 0.085f;    // seconds of flight between two points
  static constexpr float kFlightSeconds = 1.9f;  // the follow along all the points

  engine::Ref<engine::Transform> _target_point;
  float _firing_angle = 45.0f;                         // degrees above the horizon
  engine::AssetRef<engine::GameObject> _point_prefab;  // the marker left at each point
  bool _use_physics = false;

  // Asks for one flight on the next frame.
  bool StartMove() const { return _start_move; }
  void SetStartMove(bool start) { _start_move = start; }

  void Start() override;
  void Update() override;

  // The launch velocity towards the target (zero when there is no target or no arc reaches it).
  engine::Vector2 LaunchVelocity() const;
  // The points of the arc from `_startPos`.
  const std::array<engine::Vector3, COUNT_OF_WAYPOINTS>& path() const { return _path; }
  engine::tween::Tween flight() const { return flight_; }

  void Fields(engine::FieldVisitor& v) override;

 private:
  // False when there is no target or no arc at the firing angle reaches it.
  bool ComputeLaunch(engine::Vector2& velocity) const;
  // The same, with a warning that says why not.
  bool Aim(engine::Vector2& velocity) const;
  void Launch();
  void FollowPath();
  void ComputePath(engine::Vector2 velocity);
  void OnWaypointChange(int waypoint);
  void TurnTowards(const engine::Vector3& point);

  bool _start_move = false;
  engine::Vector3 _startPos;
  std::array<engine::Vector3, COUNT_OF_WAYPOINTS> _path{};
  float _gravity = 9.8f;
  engine::Ref<engine::Rigidbody2D> _rigidbody;
  int _current_waypoint = 0;
  engine::tween::Tween flight_;
};

}  // namespace game
