/*
 * Builds one sequence: a callback that resets the finger and presses, a wait for the press clip,
 * the path, a callback that lifts, and a wait for the lift clip. The constructors funnel into the
 * one that checks the points. The setters only store values that CreateTweens reads, so they take
 * effect at the next Play. The sequence is also stored as the base's timeline, through which
 * Pause, Complete and the destructor reach it.
 */
#include "hints/finger/primitives/drag_n_drop.h"

#include "hints/finger/finger_utils.h"
#include "hints/finger/primitives/drag.h"

namespace Kedo_Tutorials {

using engine::tween::DOPath;
using engine::tween::DOVirtual;

DragNDrop::DragNDrop(engine::Vector3 start, engine::Vector3 end, float seconds)
    : DragNDrop(std::vector<engine::Vector3>{start, end}, seconds, PathType::Linear,
                PathMode::Ignore) {}

DragNDrop::DragNDrop(engine::Vector3 start, engine::Vector3 end, float seconds, PathType pathType,
                     PathMode pathMode)
    : DragNDrop(std::vector<engine::Vector3>{start, end}, seconds, pathType, pathMode) {}

DragNDrop::DragNDrop(const std::vector<engine::Transform*>& transforms, float seconds,
                     PathType pathType, PathMode pathMode)
    : DragNDrop(PositionsOf(transforms), seconds, pathType, pathMode) {}

DragNDrop::DragNDrop(std::vector<engine::Vector3> points, float seconds, PathType pathType,
                     PathMode pathMode)
    : wayPoints(std::move(points)), type(pathType), mode(pathMode) {
  CheckWayPoints(wayPoints, "DragNDrop");
  duration = seconds;
}

DragNDrop& DragNDrop::SetPathMode(PathMode value) {
  mode = value;
  return *this;
}

DragNDrop& DragNDrop::SetPathType(PathType value) {
  type = value;
  return *this;
}

DragNDrop& DragNDrop::SetEase(engine::tween::Ease value) {
  ease = value;
  return *this;
}

DragNDrop& DragNDrop::SetSpeedBase(bool value) {
  speedBased = value;
  return *this;
}

DragNDrop& DragNDrop::SetUpdate(bool value) {
  unscaledTime = value;
  return *this;
}

void DragNDrop::Kill() {
  // The parts belong to the sequence and end with it.
  drag.Kill();
  // The handles are reset so that none still refers to the ended sequence or its parts; the base
  // then clears its own handle.
  drag = engine::tween::Sequence();
  tapDownTween = dragTween = tapUpTween = engine::tween::Tween();
  TutorialPrimitiveBase::Kill();
}

void DragNDrop::DefineAnimation() {
  finger->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
}

// A part of a timeline cannot be speed based, so a speed becomes seconds over the way's length
// (straight segments; a curve through the same points is a little longer).
float DragNDrop::DragSeconds() const {
  if (!speedBased) return duration;
  float length = 0.0f;
  for (size_t i = 1; i < wayPoints.size(); ++i) {
    length += engine::Vector3::Distance(wayPoints[i - 1], wayPoints[i]);
  }
  // At speed 2 the points (0,0), (3,4), (3,10) give 5 + 6 = 11 units, so 5.5 seconds. A zero or
  // negative speed gives 0 seconds instead of a division.
  return duration > 0.0f ? length / duration : 0.0f;
}

void DragNDrop::CreateTweens() {
  Kill();
  PlaceFinger(wayPoints.front(), {});
  const std::span<const engine::Vector3> rest(wayPoints.data() + 1, wayPoints.size() - 1);
  // A value tween without a callback only takes up time, so the path waits until the press clip is
  // through.
  tapDownTween = DOVirtual::Float(0.0f, 1.0f, FingerUtils::TAP_DOWN_ANIM_LENGTH(), nullptr);
  // The path is the part that passes waypoints, so its own event has to run the waypoint list.
  dragTween =
      DOPath(fingerTransform(), rest, DragSeconds(), type, mode).OnWaypointChange([this](int) {
        StartCallbacks(onWaypointChangeCallbacks);
      });
  if (ease != engine::tween::Ease::Unset) dragTween.SetEase(ease);
  tapUpTween = DOVirtual::Float(0.0f, 1.0f, FingerUtils::TAP_UP_ANIM_LENGTH(), nullptr);
  const engine::Ref<engine::Transform> at(fingerTransform());
  const engine::Vector3 start = wayPoints.front();
  drag = engine::tween::Tweens::Sequence();
  // Every pass presses again at the start and lifts at the end.
  drag.AppendCallback([this, at, start] {
        // A repeated pass finds the finger at the last point, so it is moved back first. The Ref
        // is tested because the transform may be gone by then.
        if (at) at->SetPosition(start);
        if (finger) {
          finger->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
        }
      })
      .Append(tapDownTween)
      .Append(dragTween)
      .AppendCallback([this] {
        if (finger) finger->SetAnimation(FingerAnimations::Tap_Up, FingerAnimations::None, false);
      })
      .Append(tapUpTween);
  // Ease already sits on the path and speed is already turned into seconds; an ease on the whole
  // sequence would distort the press and lift waits too. Loops, delay and time scale apply to the
  // sequence as a whole.
  drag.SetAs(tParams(false));
  tween = drag;
}

}  // namespace Kedo_Tutorials
