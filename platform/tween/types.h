// Plain enumerations and callback types shared by the tween library's headers.
#pragma once

#include "platform/delegate.h"

namespace engine::tween {

class Tween;

// How a tween maps its progress t in [0, 1] onto the value range. Unset takes the default
// ease of the settings (OutQuad unless changed).
enum class Ease { Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad };

// How a further pass of a looping tween runs: from the start again, or back the other way.
enum class LoopType { Restart, Yoyo };

// How a path runs through its waypoints: straight segments, or a smooth Catmull-Rom curve.
enum class PathType { Linear, CatmullRom };

// Which way a path tween turns its target when it is told to look along the path.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

// What the library itself writes to the log.
enum class LogBehaviour { Verbose, Default, ErrorsOnly };

using TweenCallback = Delegate<void()>;
// A completion callback that gets the tween it is called for (and so its user data): one
// free function or bound member can serve many tweens without a capture to allocate.
using TweenEndCallback = Delegate<void(Tween)>;
// Gets the index of the waypoint just reached (the start of the path is waypoint 0).
using WaypointCallback = Delegate<void(int)>;
// Gets the tweened value of a virtual float tween.
using FloatCallback = Delegate<void(float)>;

// Maps progress t in [0, 1] through `ease` (Unset counts as Linear here).
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
