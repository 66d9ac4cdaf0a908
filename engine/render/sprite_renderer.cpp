/*
 * Keeps the list of enabled sprite renderers: each takes its creation order once, at construction,
 * joins the list under it when enabled, and leaves when disabled or destroyed.
 */
#include "engine/render/sprite_renderers.h"
#include "platform/rendering.h"
#include "platform/static_state.h"

namespace engine {

NL_REGISTER_COMPONENT(SpriteRenderer, "engine");

namespace detail {
namespace {
CreationOrderedList<SpriteRenderer> enabled;
NL_STATIC_RESET([] { enabled.Clear(); });
}  // namespace

CreationOrderedList<SpriteRenderer>& EnabledSpriteRenderers() { return enabled; }
}  // namespace detail

SpriteRenderer::SpriteRenderer() : creationOrder_(detail::NextCreationOrder()) {}

SpriteRenderer::~SpriteRenderer() { detail::EnabledSpriteRenderers().Remove(this); }

// Reusing the constructor's number lets a renderer switched off and on again return to its old
// place.
void SpriteRenderer::OnEnable() { detail::EnabledSpriteRenderers().Add(this, creationOrder_); }

void SpriteRenderer::OnDisable() { detail::EnabledSpriteRenderers().Remove(this); }

// Clears the asset reference so that an earlier sprite asset does not linger beside the one given
// directly.
void SpriteRenderer::SetSprite(Sprite* sprite) {
  sprite_ = AssetRef<Sprite>();
  direct_ = sprite;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("sprite", sprite_);
  v("color", color_);
  v("sortingOrder", sortingOrder_);
  v("flipX", flipX_);
  v("flipY", flipY_);
  v("direct", direct_);
}

}  // namespace engine
