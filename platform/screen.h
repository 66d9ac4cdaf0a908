// The screen (or window) the game draws to.
#pragma once

#include "platform/math/rect.h"

namespace engine {

enum class ScreenOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5
};

// Special values of Screen::sleepTimeout().
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  // Size in pixels. The backend sets it (the window's size; headless: 1280x720 by default).
  static int width();
  static int height();
  static float dpi();
  // The part of the screen not covered by notches and rounded corners, in pixels, origin
  // bottom left. The whole screen unless a backend, a test or the service config says otherwise.
  static Rect safeArea();

  // The orientation the screen shows now: the one set, or while following the device (the
  // default, or after SetOrientation(AutoRotation)) the one the screen's shape gives -
  // landscape when width >= height, else portrait, turned to an allowed side where only the
  // other one is allowed. Never AutoRotation.
  static ScreenOrientation orientation();
  // Unknown is refused with a warning.
  static void SetOrientation(ScreenOrientation orientation);

  // The orientations a device following its sensor may turn to; all allowed by default.
  static bool autorotateToPortrait();
  static bool autorotateToPortraitUpsideDown();
  static bool autorotateToLandscapeLeft();
  static bool autorotateToLandscapeRight();
  static void SetAutorotateToPortrait(bool allowed);
  static void SetAutorotateToPortraitUpsideDown(bool allowed);
  static void SetAutorotateToLandscapeLeft(bool allowed);
  static void SetAutorotateToLandscapeRight(bool allowed);

  // Seconds without input before the screen dims, or SleepTimeout::NeverSleep or
  // SleepTimeout::SystemSetting (the default). Anything else is refused with a warning.
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  // The device's own setting in seconds (NeverSleep allowed); 30 unless a test sets it.
  static int deviceSleepTimeoutSeconds();
  static void SetDeviceSleepTimeoutSeconds(int seconds);
  // What applies now: -1 for never, else seconds.
  static int effectiveSleepSeconds();

  // Whether the game covers the whole display. Follows the platform (mobile: true) until set.
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);

  // Backend and test hooks.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(const Rect& area);
  // A safe area given as insets in pixels from each edge (a notch, rounded corners), which
  // follows the screen's size. Replaces an area set with SetSafeArea, and the other way round.
  static void SetSafeAreaInsets(float left, float right, float top, float bottom);
};

}  // namespace engine
