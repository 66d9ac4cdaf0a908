/*
 * Folds vectors into one running product: (2, 3) and (4, 5) give (8, 15), no items (1, 1).
 */
#include "service_ui/layout/rect_transform_utils.h"

namespace Kedo {

engine::Vector2 RectTransformUtils::MultiplyV2(std::initializer_list<engine::Vector2> items) {
  engine::Vector2 product(1.0f, 1.0f);
  for (const engine::Vector2& item : items) {
    product.x *= item.x;
    product.y *= item.y;
  }
  return product;
}

}  // namespace Kedo
