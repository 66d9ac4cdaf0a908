// The arithmetic shared by Alignment and SafeAreaAlignment: one axis placed against a frame
// (the camera's view or the safe area) given by its centre and its low and high edges.
#pragma once

#include "platform/math/vector3.h"

namespace Kedo::detail {

enum class AxisAlign { None, Low, Center, High, CenterRelative };

struct AlignmentFrame {
  engine::Vector3 center;
  engine::Vector3 min;
  engine::Vector3 max;
};

// The camera's orthographic view; false without a camera.
bool CameraFrame(AlignmentFrame& frame);

// The new coordinate: an edge or the centre plus `offset`; for CenterRelative the centre plus
// `offset` times the distance from the centre to the high edge; None keeps `value`.
float AlignAxis(AxisAlign align, float value, float offset, float center, float low, float high);
// The offset that AlignAxis needs to put the coordinate at `value` (0 for None, and for
// CenterRelative when the frame has no extent).
float OffsetForAxis(AxisAlign align, float value, float center, float low, float high);

}  // namespace Kedo::detail
