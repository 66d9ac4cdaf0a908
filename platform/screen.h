// The screen (or window) the game draws to.
#pragma once

#include "platform/math/rect.h"

namespace engine {

enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class Screen {
 public:
  // Size in pixels. The backend sets it (the window's size; headless: 1280x720 by default).
  static int width();
  static int height();
  static float dpi();
  // The part of the screen not covered by notches and rounded corners, in pixels, origin
  // bottom left. The whole screen unless a backend or test says otherwise.
  static Rect safeArea();

  // Backend and test hooks.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(const Rect& area);
};

}  // namespace engine
