// SDL's input events in the engine's terms: key codes, pointer positions with the origin at the
// bottom left, fingers numbered from 0 in the order they touch.
#pragma once

#include <SDL2/SDL.h>

#include "platform/input.h"

namespace engine::detail {

// The engine's key for an SDL key; Escape and the Android back button both give Escape.
KeyCode KeyCodeOf(SDL_Keycode key, SDL_Scancode scancode);

// Feeds one keyboard, mouse, finger or text event to the input queue. `outputHeight` and
// `scale` (output pixels per window point) place pointer positions on the screen.
void ForwardInputEvent(const SDL_Event& event, int outputWidth, int outputHeight, float scale);

// Forgets the fingers that are down (the window lost them).
void ResetFingers();

}  // namespace engine::detail
