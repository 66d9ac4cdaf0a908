/*
 * Keeps one set of simulated screen values that the host writes through the setters and the
 * application reads back. Size, safe area and orientation are worked out from that shared state
 * when they are read, so a later SetSize also changes the inset-based safe area and the
 * auto-rotated orientation. Setters that refuse a value log a warning and leave the previous one
 * in place. There is no locking, so callers on several threads have to arrange their own order.
 */
#include "platform/screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 160.0f;
  bool customSafeArea = false;
  Rect safeArea;
  bool safeAreaInsets = false;
  float insetLeft = 0.0f, insetRight = 0.0f, insetTop = 0.0f, insetBottom = 0.0f;
  ScreenOrientation requestedOrientation = ScreenOrientation::AutoRotation;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
  int sleepTimeout = SleepTimeout::SystemSetting;
  int deviceSleepTimeoutSeconds = 30;
  // Empty until SetFullScreen is called; while it is empty, fullScreen() answers by platform
  // instead.
  std::optional<bool> fullScreen;
};
ScreenState state;
// Assigning a fresh ScreenState restores every field at once, so a new field needs only a default
// initialiser to take part in the reset.
NL_STATIC_RESET([] { state = ScreenState(); });
}  // namespace

int Screen::width() { return state.width; }
int Screen::height() { return state.height; }
float Screen::dpi() { return state.dpi; }

// An explicit rectangle wins and is returned as stored, even after the size changes. Insets are
// applied to the current size: 1280x720 with left 100, right 50, top 30 and bottom 20 gives x 100,
// y 20, width 1130, height 670. With neither set, the whole screen is the safe area.
Rect Screen::safeArea() {
  if (state.customSafeArea) return state.safeArea;
  const float width = static_cast<float>(state.width);
  const float height = static_cast<float>(state.height);
  if (state.safeAreaInsets) {
    // Insets wider than the screen leave an empty area at the left (bottom) inset.
    const float x = std::min(state.insetLeft, width);
    const float y = std::min(state.insetBottom, height);
    return Rect(x, y, std::max(0.0f, width - state.insetRight - x),
                std::max(0.0f, height - state.insetTop - y));
  }
  return Rect(0.0f, 0.0f, width, height);
}

// Zero and negative sizes become 1, so neither side ever drops below one pixel.
void Screen::SetSize(int width, int height) {
  state.width = width > 0 ? width : 1;
  state.height = height > 0 ? height : 1;
}

void Screen::SetDpi(float dpi) { state.dpi = dpi; }

// The two kinds of safe area exclude each other: the last setter called decides, and each clears
// the other's flag.
void Screen::SetSafeArea(const Rect& area) {
  state.customSafeArea = true;
  state.safeAreaInsets = false;
  state.safeArea = area;
}

void Screen::SetSafeAreaInsets(float left, float right, float top, float bottom) {
  state.customSafeArea = false;
  state.safeAreaInsets = true;
  state.insetLeft = std::max(0.0f, left);
  state.insetRight = std::max(0.0f, right);
  state.insetTop = std::max(0.0f, top);
  state.insetBottom = std::max(0.0f, bottom);
}

// ---- Orientation -----------------------------------------------------------------------------

namespace {
// The side of the screen's shape a device would settle on: the usual one unless only the
// turned one is allowed.
ScreenOrientation FollowedOrientation() {
  // A square screen counts as landscape. The turned side is chosen only when it is allowed and the
  // usual one is not; with both disallowed the usual one is still returned, so there is always an
  // answer.
  if (state.width >= state.height) {
    const bool onlyRight = !state.autorotateToLandscapeLeft && state.autorotateToLandscapeRight;
    return onlyRight ? ScreenOrientation::LandscapeRight : ScreenOrientation::LandscapeLeft;
  }
  const bool onlyUpsideDown = !state.autorotateToPortrait && state.autorotateToPortraitUpsideDown;
  return onlyUpsideDown ? ScreenOrientation::PortraitUpsideDown : ScreenOrientation::Portrait;
}
}  // namespace

// A fixed request is returned as it is, even if it disagrees with the screen's width and height.
ScreenOrientation Screen::orientation() {
  if (state.requestedOrientation == ScreenOrientation::AutoRotation) return FollowedOrientation();
  return state.requestedOrientation;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  if (orientation == ScreenOrientation::Unknown) {
    Debug::LogWarning("Screen.orientation cannot be set to Unknown");
    return;
  }
  state.requestedOrientation = orientation;
}

bool Screen::autorotateToPortrait() { return state.autorotateToPortrait; }
bool Screen::autorotateToPortraitUpsideDown() { return state.autorotateToPortraitUpsideDown; }
bool Screen::autorotateToLandscapeLeft() { return state.autorotateToLandscapeLeft; }
bool Screen::autorotateToLandscapeRight() { return state.autorotateToLandscapeRight; }
void Screen::SetAutorotateToPortrait(bool allowed) { state.autorotateToPortrait = allowed; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) {
  state.autorotateToPortraitUpsideDown = allowed;
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) {
  state.autorotateToLandscapeLeft = allowed;
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) {
  state.autorotateToLandscapeRight = allowed;
}

// ---- Sleep timeout and full screen -----------------------------------------------------------

int Screen::sleepTimeout() { return state.sleepTimeout; }

void Screen::SetSleepTimeout(int timeout) {
  // Positive values are seconds; the two named constants are let through before the range check
  // can refuse them.
  if (timeout <= 0 && timeout != SleepTimeout::NeverSleep &&
      timeout != SleepTimeout::SystemSetting) {
    Debug::LogWarning("Screen.sleepTimeout: " + std::to_string(timeout) +
                      " is neither a number of seconds nor NeverSleep nor SystemSetting");
    return;
  }
  state.sleepTimeout = timeout;
}

int Screen::deviceSleepTimeoutSeconds() { return state.deviceSleepTimeoutSeconds; }

void Screen::SetDeviceSleepTimeoutSeconds(int seconds) {
  if (seconds <= 0 && seconds != SleepTimeout::NeverSleep) {
    Debug::LogWarning("Screen: a device sleep timeout of " + std::to_string(seconds) +
                      " seconds is not possible");
    return;
  }
  state.deviceSleepTimeoutSeconds = seconds;
}

// Resolves the application's wish against the device's setting. With a device timeout of 30,
// SystemSetting gives 30, while a request of 120 gives 120 whatever the device says.
int Screen::effectiveSleepSeconds() {
  switch (state.sleepTimeout) {
    case SleepTimeout::NeverSleep:
      return -1;
    case SleepTimeout::SystemSetting:
      return state.deviceSleepTimeoutSeconds;
    default:
      return state.sleepTimeout;
  }
}

bool Screen::fullScreen() { return state.fullScreen.value_or(Application::isMobilePlatform()); }
void Screen::SetFullScreen(bool fullScreen) { state.fullScreen = fullScreen; }

}  // namespace engine
