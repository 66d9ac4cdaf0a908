/*
 * Multiplies 2-vectors by component and uses that to recentre a pivot while the rectangle stays in
 * place.
 */
#include "foundation/controls/rect_transform_utils.h"

namespace Kedo {

engine::Vector2 RectTransformUtils::MultiplyV2(std::initializer_list<engine::Vector2> items) {
  engine::Vector2 product(1.0f, 1.0f);
  for (const engine::Vector2& item : items) {
    product.x *= item.x;
    product.y *= item.y;
  }
  return product;
}

void RectTransformUtils::CenterPivot(engine::RectTransform* rt) {
  if (!rt) return;
  const engine::Vector2 centre(0.5f, 0.5f);
  const engine::Vector3 scale = rt->localScale();
  // Worked out before SetPivot, which would make the pivot difference zero. A pivot of (0, 0),
  // size 100 by 40 and scale 2 give a shift of (100, 40).
  const engine::Vector2 shift =
      MultiplyV2({centre - rt->pivot(), rt->rect().size(), engine::Vector2(scale.x, scale.y)});
  rt->SetPivot(centre);
  rt->SetAnchoredPosition(rt->anchoredPosition() + shift);
}

}  // namespace Kedo
