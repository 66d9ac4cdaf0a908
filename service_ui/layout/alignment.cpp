/*
 * Turns alignment settings into a world position and back. Both directions read the camera's frame
 * once and treat x and y separately, with the arithmetic left to AlignAxis and its inverse
 * OffsetForAxis. SetAlignment writes the result to the transform, while GetRelativePosition writes
 * to the fields instead.
 */
#include "service_ui/layout/alignment.h"

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "service_ui/layout/alignment_frame.h"

namespace Kedo {

NL_REGISTER_COMPONENT(Alignment, "Kedo");

namespace {
using detail::AxisAlign;

// The enumerations list the axes' values in AxisAlign's order.
AxisAlign Axis(Alignment::HAlign align) { return static_cast<AxisAlign>(align); }
// Mapped case by case because VAlign lists top first, while top is the high end of the y axis; a
// plain cast like the horizontal one would not express that.
AxisAlign Axis(Alignment::VAlign align) {
  switch (align) {
    case Alignment::VAlign::top:
      return AxisAlign::High;
    case Alignment::VAlign::center:
      return AxisAlign::Center;
    case Alignment::VAlign::bottom:
      return AxisAlign::Low;
    case Alignment::VAlign::centerRelative:
      return AxisAlign::CenterRelative;
    case Alignment::VAlign::none:
      break;
  }
  return AxisAlign::None;
}
}  // namespace

// With the right edge at x = 8, HAlign::right and an offset of -1 give x = 7. An axis set to none
// keeps its coordinate and ignores its offset.
engine::Vector3 Alignment::CalculatePosition(engine::Vector3 position, HAlign hAlign, VAlign vAlign,
                                             float xOffset, float yOffset) {
  detail::AlignmentFrame f;
  if (!detail::CameraFrame(f)) return position;
  position.x = detail::AlignAxis(Axis(hAlign), position.x, xOffset, f.center.x, f.min.x, f.max.x);
  position.y = detail::AlignAxis(Axis(vAlign), position.y, yOffset, f.center.y, f.min.y, f.max.y);
  return position;
}

engine::Vector2 Alignment::CalculateOffsetForPosition(engine::Vector3 position, HAlign hAlign,
                                                      VAlign vAlign) {
  detail::AlignmentFrame f;
  if (!detail::CameraFrame(f)) return engine::Vector2::zero();
  return engine::Vector2(
      detail::OffsetForAxis(Axis(hAlign), position.x, f.center.x, f.min.x, f.max.x),
      detail::OffsetForAxis(Axis(vAlign), position.y, f.center.y, f.min.y, f.max.y));
}

// The relative flag is applied to local copies, so hAlign and vAlign keep their values for when it
// is switched off. Aligned axes do not depend on the old position, so repeated calls do not add
// the offsets up.
void Alignment::SetAlignment() {
  const HAlign h = relative ? HAlign::centerRelative : hAlign;
  const VAlign v = relative ? VAlign::centerRelative : vAlign;
  engine::Transform* t = transform();
  t->SetPosition(CalculatePosition(t->position(), h, v, xOffset, yOffset));
}

// The axes are set first because the offset calculation uses them. With the centre at 0 and a
// half-width of 8, x = 4 becomes 0.5; on a screen with half-width 6 that places the object at x =
// 3.
void Alignment::GetRelativePosition() {
  hAlign = HAlign::centerRelative;
  vAlign = VAlign::centerRelative;
  const engine::Vector2 offsets =
      CalculateOffsetForPosition(transform()->position(), hAlign, vAlign);
  xOffset = offsets.x;
  yOffset = offsets.y;
}

void Alignment::Awake() {
  if (awakeApply) SetAlignment();
}

void Alignment::Start() {
  // The opposite test to Awake's, so with an unchanged flag just one of the two applies the
  // alignment.
  if (!awakeApply) SetAlignment();
}

void Alignment::Fields(engine::FieldVisitor& v) {
  v("awakeApply", awakeApply);
  v("relative", relative);
  v("vAlign", vAlign);
  v("hAlign", hAlign);
  v("xOffset", xOffset);
  v("yOffset", yOffset);
}

}  // namespace Kedo
