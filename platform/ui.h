// The user-interface toolkit: canvases, rectangles, graphics, text, controls, scroll views,
// layout groups and the event system. See docs/ui.md for building a screen.
#pragma once

#include "platform/objects/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
