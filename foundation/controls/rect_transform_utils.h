// Small helpers for rectangle transforms and their 2-vectors.
#pragma once

#include <initializer_list>

#include "platform/math/vector2.h"
#include "platform/objects/transform.h"

namespace Kedo {

class RectTransformUtils {
 public:
  // The component-wise product of `items`, starting from (1, 1).
  static engine::Vector2 MultiplyV2(std::initializer_list<engine::Vector2> items);
  // Moves the pivot of `rt` to its centre without moving what it shows (null does nothing).
  static void CenterPivot(engine::RectTransform* rt);
};

}  // namespace Kedo
