/*
 * Places an object by treating x and y as independent axes: each alignment is mapped to an
 * AxisAlign, a frame is filled from the camera's view or the safe area, and the shared axis
 * arithmetic does the rest. CalculateOffsetForPosition uses the same mapping and frame in the
 * opposite direction.
 */
#include "service_ui/layout/safe_area_alignment.h"

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "service_ui/layout/alignment_frame.h"
#include "service_ui/layout/safe_area_container.h"

namespace Kedo {

NL_REGISTER_COMPONENT(SafeAreaAlignment, "Kedo");

namespace {
using detail::AxisAlign;

// The cast relies on equal numbering: none, left, center and right are 0 to 3, as are None, Low,
// Center and High. Reordering either enum would send objects to the wrong edge.
AxisAlign Axis(SafeAreaAlignment::HAlign align) { return static_cast<AxisAlign>(align); }
AxisAlign Axis(SafeAreaAlignment::VAlign align) {
  // A cast would flip this axis, since top and Low are both 1.
  switch (align) {
    case SafeAreaAlignment::VAlign::top:
      return AxisAlign::High;
    case SafeAreaAlignment::VAlign::center:
      return AxisAlign::Center;
    case SafeAreaAlignment::VAlign::bottom:
      return AxisAlign::Low;
    case SafeAreaAlignment::VAlign::none:
      break;
  }
  return AxisAlign::None;
}

// The camera's view, or the safe area seen through the camera; false without a camera.
bool Frame(bool relativeSafeArea, detail::AlignmentFrame& frame) {
  // Tested for the safe area too: without a camera GetScreen returns pixels unchanged, and they
  // would pass for world units.
  if (!detail::CameraFrame(frame)) return false;
  if (relativeSafeArea) {
    frame.center = SafeAreaContainer::CenterSafeAreaWorld();
    frame.min = SafeAreaContainer::MinSafeAreaWorld();
    frame.max = SafeAreaContainer::MaxSafeAreaWorld();
  }
  return true;
}
}  // namespace

engine::Vector3 SafeAreaAlignment::CalculatePosition(engine::Vector3 position, HAlign hAlign,
                                                     VAlign vAlign, float xOffset, float yOffset,
                                                     bool relativeSafeArea) {
  detail::AlignmentFrame f;
  if (!Frame(relativeSafeArea, f)) return position;
  // Offsets are added at either edge, so an inset from the right is negative: edge 8 with xOffset
  // -1 gives 7.
  position.x = detail::AlignAxis(Axis(hAlign), position.x, xOffset, f.center.x, f.min.x, f.max.x);
  position.y = detail::AlignAxis(Axis(vAlign), position.y, yOffset, f.center.y, f.min.y, f.max.y);
  return position;
}

engine::Vector2 SafeAreaAlignment::CalculateOffsetForPosition(engine::Vector3 position,
                                                              HAlign hAlign, VAlign vAlign,
                                                              bool relativeSafeArea) {
  detail::AlignmentFrame f;
  if (!Frame(relativeSafeArea, f)) return engine::Vector2::zero();
  return engine::Vector2(
      detail::OffsetForAxis(Axis(hAlign), position.x, f.center.x, f.min.x, f.max.x),
      detail::OffsetForAxis(Axis(vAlign), position.y, f.center.y, f.min.y, f.max.y));
}

void SafeAreaAlignment::SetAlignment() {
  engine::Transform* t = transform();
  t->SetPosition(
      CalculatePosition(t->position(), hAlign, vAlign, xOffset, yOffset, relativeSafeArea));
}

void SafeAreaAlignment::Awake() {
  if (awakeApply) SetAlignment();
}

void SafeAreaAlignment::Start() {
  // The opposite of the test in Awake, so an unchanged flag aligns once; later safe area changes
  // need another SetAlignment call.
  if (!awakeApply) SetAlignment();
}

void SafeAreaAlignment::Fields(engine::FieldVisitor& v) {
  v("awakeApply", awakeApply);
  v("relativeSafeArea", relativeSafeArea);
  v("vAlign", vAlign);
  v("hAlign", hAlign);
  v("xOffset", xOffset);
  v("yOffset", yOffset);
}

}  // namespace Kedo
