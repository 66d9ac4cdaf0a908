// Fits the rectangle of its user-interface object into the device's safe area (the part of the
// screen that notches and rounded corners leave free) by setting its anchors, and follows the
// safe area when it changes. The static queries give the safe area in world units.
#pragma once

#include "platform/math/rect.h"
#include "platform/math/vector3.h"
#include "platform/objects/component.h"
#include "platform/objects/transform.h"

namespace Kedo {

class SafeAreaContainer : public engine::Behaviour {
 public:
  // Keep the whole width (ignoreX) or height (ignoreY) of the screen.
  bool ignoreX = false;
  bool ignoreY = false;
  engine::Ref<engine::RectTransform> container;
  // The safe area last applied, in pixels.
  engine::Rect lastSafeArea;

  // Applies the current safe area now and once more at the next frame.
  void Refresh();
  // Sets the anchors of `rect` to the safe area (or the whole screen on an ignored axis).
  static void Refresh(engine::RectTransform* rect, bool IgnoreX, bool IgnoreY);

  // The safe area's corners and centre in the world, through the main camera.
  static engine::Vector3 MinSafeAreaWorld();
  static engine::Vector3 MaxSafeAreaWorld();
  static engine::Vector3 CenterSafeAreaWorld();
  static float left();
  static float right();
  static float bottom();
  static float top();
  // The device's safe area in pixels, origin bottom left.
  static engine::Rect SafeArea();

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Kedo
