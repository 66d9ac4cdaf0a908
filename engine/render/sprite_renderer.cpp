#include "platform/rendering.h"

namespace engine {

NL_REGISTER_COMPONENT(SpriteRenderer, "engine");

void SpriteRenderer::SetSprite(Sprite* sprite) {
  sprite_ = AssetRef<Sprite>();
  direct_ = sprite;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
  v("sprite", sprite_);
  v("color", color_);
  v("sortingOrder", sortingOrder_);
  v("flipX", flipX_);
  v("flipY", flipY_);
  v("direct", direct_);
}

}  // namespace engine
