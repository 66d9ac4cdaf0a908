/*
 * Compares the device's safe area with the last one handled on every update and, when they differ,
 * rewrites the rectangle's anchors as fractions of the screen. The world queries are independent
 * of that path: they convert the current pixel area through GetScreen, and so return pixels when
 * there is no camera.
 */
#include "service_ui/layout/safe_area_container.h"

#include "foundation/scheduling/next_frame_call.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"
#include "platform/screen.h"
#include "service_ui/layout/get_screen.h"

namespace Kedo {

NL_REGISTER_COMPONENT(SafeAreaContainer, "Kedo");

void SafeAreaContainer::Awake() {
  container = dynamic_cast<engine::RectTransform*>(transform());
  if (!container) {
    engine::Debug::LogError("Cannot apply safe area - no RectTransform found on " + name());
  }
}

void SafeAreaContainer::Update() {
  if (SafeArea() != lastSafeArea) Refresh();
}

void SafeAreaContainer::Refresh() {
  // Recorded before the container check, so that a component without a rectangle does not come
  // back here every frame for the same area.
  lastSafeArea = SafeArea();
  if (!container) return;
  Refresh(container.get(), ignoreX, ignoreY);
  // Once more after this frame's layout, which may have run before the new anchors.
  const engine::Ref<SafeAreaContainer> self(this);
  // The component may be destroyed before the call runs, so the lambda holds a Ref and tests it.
  // It reads the ignore flags then, not now.
  NextFrameCall::Add([self] {
    if (self && self->container) Refresh(self->container.get(), self->ignoreX, self->ignoreY);
  });
}

void SafeAreaContainer::Refresh(engine::RectTransform* rect, bool IgnoreX, bool IgnoreY) {
  if (!rect) return;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  engine::Rect area = SafeArea();
  if (IgnoreX) {
    area.x = 0.0f;
    area.width = width;
  }
  if (IgnoreY) {
    area.y = 0.0f;
    area.height = height;
  }
  // On a screen 2000 pixels high, an area from y 100 with height 1800 gives anchors 0.05 and 0.95;
  // an ignored axis gives 0 and 1.
  rect->SetAnchorMin(engine::Vector2(area.x / width, area.y / height));
  rect->SetAnchorMax(engine::Vector2(area.xMax() / width, area.yMax() / height));
}

engine::Vector3 SafeAreaContainer::MinSafeAreaWorld() {
  const engine::Vector2 corner = SafeArea().min();
  return GetScreen::ScreenToWorldPoint(engine::Vector3(corner.x, corner.y, 0.0f));
}

engine::Vector3 SafeAreaContainer::MaxSafeAreaWorld() {
  const engine::Vector2 corner = SafeArea().max();
  return GetScreen::ScreenToWorldPoint(engine::Vector3(corner.x, corner.y, 0.0f));
}

engine::Vector3 SafeAreaContainer::CenterSafeAreaWorld() {
  const engine::Vector2 center = SafeArea().center();
  return GetScreen::ScreenToWorldPoint(engine::Vector3(center.x, center.y, 0.0f));
}

float SafeAreaContainer::left() { return MinSafeAreaWorld().x; }
float SafeAreaContainer::right() { return MaxSafeAreaWorld().x; }
float SafeAreaContainer::bottom() { return MinSafeAreaWorld().y; }
float SafeAreaContainer::top() { return MaxSafeAreaWorld().y; }

engine::Rect SafeAreaContainer::SafeArea() { return engine::Screen::safeArea(); }

void SafeAreaContainer::Fields(engine::FieldVisitor& v) {
  v("ignoreX", ignoreX);
  v("ignoreY", ignoreY);
}

}  // namespace Kedo
