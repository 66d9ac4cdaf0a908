// The finger tutorial library in one include: the finger and its pool, the gestures and the
// tutorial that plays them.
#pragma once

#include "hints/finger/finger.h"
#include "hints/finger/finger_animations.h"
#include "hints/finger/finger_manager.h"
#include "hints/finger/finger_tutorial.h"
#include "hints/finger/finger_utils.h"
#include "hints/finger/primitives/double_tap.h"
#include "hints/finger/primitives/drag.h"
#include "hints/finger/primitives/drag_n_drop.h"
#include "hints/finger/primitives/point.h"
#include "hints/finger/primitives/shake.h"
#include "hints/finger/primitives/swipe.h"
#include "hints/finger/primitives/tap.h"
#include "hints/finger/primitives/tap_n_hold.h"
#include "hints/finger/primitives/twist.h"
#include "hints/finger/primitives/wipe.h"
#include "hints/finger/primitives/zoom.h"
