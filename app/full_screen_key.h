// F11 switches the window between full screen and its own size, as desktop games do.
#pragma once

namespace app {

// Flips engine::Screen::fullScreen when F11 went down in the frame just run; the window
// follows at the start of the next frame. True when it flipped. Called once after each frame.
bool HandleFullScreenKey();

}  // namespace app
