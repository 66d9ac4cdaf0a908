// The state of one tween, kept in the pool's slot. One record type serves every kind, so
// the pool is a single array and advancing never needs a virtual call or an allocation.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/objects/object.h"
#include "platform/objects/transform.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/types.h"

namespace engine::tween::detail {

enum class TweenKind : uint8_t {
  Move,
  LocalMove,
  Scale,
  Rotate,
  LocalRotate,
  Path,
  LocalPath,
  Float,
  DelayedCall,
  Sequence,
  Value,     // a plain float, Vector2 or Vector3 the tween writes through a pointer
  Accessor,  // a value read by a getter when the tween starts and written by a setter
};

// The type of a Value or Accessor tween's value; it lives in the x (float), x/y (Vector2) or
// x/y/z (Vector3) of startVector and endVector.
enum class ValueType : uint8_t { Float, Vector2, Vector3 };

enum class SlotState : uint8_t { Free, Alive, Dead };

// A path from the start position through the waypoints, measured for constant speed.
struct PathData {
  std::vector<Vector3> waypoints;    // [0] is the start, filled in when the tween starts
  std::vector<float> sampleLengths;  // arc length at each sample, from 0 to the total
  std::vector<Vector3> samples;      // points along the path, `resolution` per segment
  std::vector<int> sampleSegment;    // the segment each sample lies in
  PathType type = PathType::Linear;
  PathMode mode = PathMode::Full3D;
  int resolution = 10;
  float lookAhead = -1.0f;  // below 0: the target is not turned
  int reached = 0;          // the waypoint reached at the last placement
  size_t cursor = 0;        // the sample piece found last: the next search starts there
  int lastWaypoint = 0;     // the last waypoint reported reached
};

// One part of a sequence's timeline: a tween, a pause (no slot) or a callback.
struct SequenceEntry {
  double start = 0.0;
  double duration = 0.0;
  uint32_t slot = 0;  // 0: an interval or a callback
  uint32_t generation = 0;
  TweenCallback callback;
};

struct TweenCallbacks {
  TweenCallback onStart, onUpdate, onStepComplete, onPause, onComplete;
  // The forms that get the tween; each replaces the plain form of the same event, and back.
  TweenEndCallback onStepCompleteWith, onCompleteWith;
  WaypointCallback onWaypointChange;
  FloatCallback onFloat;    // virtual float tweens
  TweenCallback onDelayed;  // delayed calls
  // Accessor tweens: one pair, of the value type's signature.
  Delegate<float()> getFloat;
  Delegate<void(float)> setFloat;
  Delegate<Vector2()> getVector2;
  Delegate<void(Vector2)> setVector2;
  Delegate<Vector3()> getVector3;
  Delegate<void(Vector3)> setVector3;
};

struct TweenRecord {
  uint32_t generation = 1;
  SlotState state = SlotState::Free;
  TweenKind kind = TweenKind::Float;
  uint32_t parent = 0;  // the owning sequence's slot, 0 when on its own

  // Options.
  float duration = 0.0f;  // seconds of one pass, or the speed while `speedBased`
  float delay = 0.0f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  bool unscaled = false;
  bool speedBased = false;
  ValueType valueType = ValueType::Float;

  // Progress.
  double delayElapsed = 0.0;
  double elapsed = 0.0;  // in the timeline after the delay, over all passes
  int completedLoops = 0;
  bool started = false;
  bool playing = true;

  // What it drives.
  bool hasTarget = false;
  Ref<Object> target;
  Ref<Transform> transform;
  void* value = nullptr;  // Value tweens: the float, Vector2 or Vector3 written
  Vector3 startVector, endVector;
  Quaternion startRotation, endRotation;  // the end on the shorter arc from the start
  float arcAngle = 0.0f, arcSine = 0.0f;  // the angle between them (radians) and its sine
  float startFloat = 0.0f, endFloat = 0.0f;
  PathData path;
  std::vector<SequenceEntry> entries;
  std::uintptr_t userData = 0;
  int sequencePass = 0;         // the pass a sequence's parts are placed in
  double sequenceLocal = -1.0;  // where in that pass they were placed last (-1: before it)
  TweenCallbacks callbacks;

  bool alive() const { return state == SlotState::Alive; }
  bool endless() const { return loops < 0; }
};

}  // namespace engine::tween::detail
