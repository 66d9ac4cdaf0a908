/*
 * Compares the screen's orientation with the last one seen in each frame and tells the listeners
 * when it switches between landscape and the rest. The agent runs only while someone listens.
 */
#include "foundation/pause/orientation_monitor.h"

#include "platform/screen.h"
#include "platform/static_state.h"

namespace Kedo {

NL_REGISTER_COMPONENT(OrientationMonitor, "Kedo");

namespace {
SafeEvent<void()>& Changed() {
  static SafeEvent<void()> changed;
  return changed;
}
NL_STATIC_RESET([] { Changed().Clear(); });

bool MayTurnBothWays() {
  using engine::Screen;
  const bool landscape =
      Screen::autorotateToLandscapeLeft() || Screen::autorotateToLandscapeRight();
  const bool portrait = Screen::autorotateToPortrait() || Screen::autorotateToPortraitUpsideDown();
  return landscape && portrait;
}
}  // namespace

bool OrientationMonitor::CheckLandscapeOrientation() {
  const auto o = engine::Screen::orientation();
  return o == engine::ScreenOrientation::LandscapeLeft ||
         o == engine::ScreenOrientation::LandscapeRight;
}

void OrientationMonitor::AddOnOrientationChanged(Listener listener) {
  // An app locked to one direction cannot switch, so the listener is not stored and no agent is
  // made.
  if (!MayTurnBothWays()) return;
  CheckAgent();
  Instance()->SetEnabled(true);
  Changed() += std::move(listener);
}

void OrientationMonitor::RemoveOnOrientationChanged(const Listener& listener) {
  Changed() -= listener;
  if (!Changed() && Instance()) Instance()->SetEnabled(false);
}

bool OrientationMonitor::IsLandscape() {
  CheckAgent();
  return Instance()->landscape;
}

void OrientationMonitor::Awake() {
  AgentObject<OrientationMonitor>::Awake();
  // The starting value, so that the first Update does not report a change that never happened.
  landscape = CheckLandscapeOrientation();
}

void OrientationMonitor::Update() {
  if (!Changed()) return;
  const bool now = CheckLandscapeOrientation();
  // Turning from LandscapeLeft to LandscapeRight ends here, as both count as landscape.
  if (now == landscape) return;
  // Stored before the event, so a listener that calls IsLandscape gets the new value.
  landscape = now;
  Changed().Invoke();
}

}  // namespace Kedo
