// Small helpers for rectangle transforms and their 2-vectors.
#pragma once

#include <initializer_list>

#include "platform/math/vector2.h"

namespace Kedo {

class RectTransformUtils {
 public:
  // The component-wise product of `items`, starting from (1, 1).
  static engine::Vector2 MultiplyV2(std::initializer_list<engine::Vector2> items);
};

}  // namespace Kedo
