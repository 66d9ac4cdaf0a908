// The finger's vocabulary: its clips (each enumerator's name is the clip's name in the finger's
// skeleton) and the small enumerations the gestures are described with.
#pragma once

#include <string>

#include "platform/objects/enum_names.h"

namespace Kedo_Tutorials {

enum class FingerAnimations {
  Tap_Down = 0,
  Tap = 1,
  Tap_Up = 2,
  Tap_Down_Idle = 3,
  Idle = 4,
  Zoom_In = 5,
  Zoom_Out = 6,
  Double_Tap = 7,
  Tap_Scaling = 8,
  Point_Up = 9,
  Point_Down = 10,
  Point_Left = 11,
  Point_Right = 12,
  Swipe_Up = 13,
  Swipe_Down = 14,
  Swipe_Left = 15,
  Swipe_Right = 16,
  Swipe_Up_Stationary = 17,
  Swipe_Down_Stationary = 18,
  Swipe_Left_Stationary = 19,
  Swipe_Right_Stationary = 20,
  Twist_ClockWise = 21,
  Twist_AntiClockWise = 22,
  Shake = 23,
  Clean = 24,
  Wipe = 25,
  None = 26,  // no clip
};

enum class Directions { Up = 0, Down = 1, Left = 2, Right = 3 };

// A swipe at one position (the hand travels within its clip) or between two points (the finger
// object itself travels).
enum class SwipeType { Position = 0, Interval = 1 };

enum class RotationType { ClockWise = 0, CounterClockWise = 1 };

enum class ZoomType { In = 0, Out = 1 };

// The clip name of `animation`; "" for None.
std::string ClipName(FingerAnimations animation);

}  // namespace Kedo_Tutorials

NL_ENUM_NAMES(Kedo_Tutorials::FingerAnimations, Tap_Down, Tap, Tap_Up, Tap_Down_Idle, Idle, Zoom_In,
              Zoom_Out, Double_Tap, Tap_Scaling, Point_Up, Point_Down, Point_Left, Point_Right,
              Swipe_Up, Swipe_Down, Swipe_Left, Swipe_Right, Swipe_Up_Stationary,
              Swipe_Down_Stationary, Swipe_Left_Stationary, Swipe_Right_Stationary, Twist_ClockWise,
              Twist_AntiClockWise, Shake, Clean, Wipe, None);
NL_ENUM_NAMES(Kedo_Tutorials::Directions, Up, Down, Left, Right);
NL_ENUM_NAMES(Kedo_Tutorials::SwipeType, Position, Interval);
NL_ENUM_NAMES(Kedo_Tutorials::RotationType, ClockWise, CounterClockWise);
NL_ENUM_NAMES(Kedo_Tutorials::ZoomType, In, Out);
