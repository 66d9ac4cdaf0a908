// Builds the overlay canvas of the service container, and the input event system it needs.
#pragma once

#include "platform/objects.h"

namespace Kedo {

// "ServiceCanvas": a screen-space overlay canvas with sorting order 32766, a graphic raycaster
// and a scaler that scales with the screen size in expand mode; makes sure an event system
// exists. The caller parents it.
engine::RectTransform* CreateServiceCanvas();

// Makes an object "EventSystem" with an event system and a standalone input module (forced
// active) unless an event system is current.
void EnsureEventSystem();

}  // namespace Kedo
