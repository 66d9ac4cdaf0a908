/*
 * Supplies the camera's visible area and the one-axis arithmetic for alignment. The two axis
 * functions know nothing of x or y and undo each other for the aligned cases.
 */
#include "service_ui/layout/alignment_frame.h"

#include "platform/math/mathf.h"
#include "platform/objects/transform.h"
#include "service_ui/layout/get_screen.h"

namespace Kedo::detail {

bool CameraFrame(AlignmentFrame& frame) {
  const engine::Camera* cam = GetScreen::FindCamera();
  // The frame is left untouched on failure, so callers must check the result before reading it.
  if (!cam) return false;
  frame.center = cam->transform()->position();
  frame.min = GetScreen::MinWorld(cam);
  frame.max = GetScreen::MaxWorld(cam);
  return true;
}

float AlignAxis(AxisAlign align, float value, float offset, float center, float low, float high) {
  switch (align) {
    case AxisAlign::Low:
      return low + offset;
    case AxisAlign::Center:
      return center + offset;
    case AxisAlign::High:
      return high + offset;
    case AxisAlign::CenterRelative:
      // The offset is a fraction of the half-extent: centre 2, high 10 and offset -0.5 give 2 + 8
      // * -0.5 = -2.
      return center + engine::Mathf::Abs(high - center) * offset;
    case AxisAlign::None:
      break;
  }
  return value;
}

float OffsetForAxis(AxisAlign align, float value, float center, float low, float high) {
  switch (align) {
    case AxisAlign::Low:
      return value - low;
    case AxisAlign::Center:
      return value - center;
    case AxisAlign::High:
      return value - high;
    case AxisAlign::CenterRelative: {
      const float extent = engine::Mathf::Abs(high - center);
      // The reverse step: (-2 - 2) / 8 gives back -0.5. A view with no extent yields 0 rather than
      // a division by zero.
      return extent == 0.0f ? 0.0f : (value - center) / extent;
    }
    case AxisAlign::None:
      break;
  }
  return 0.0f;
}

}  // namespace Kedo::detail
