// Graphic, Image, Mask and the shadow/outline effects: their state and hit tests. Drawing is in
// canvas_drawer.cpp.
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/ui/canvas.h"

namespace engine {

NL_REGISTER_COMPONENT(Image, "engine");
NL_REGISTER_COMPONENT(Mask, "engine");
NL_REGISTER_COMPONENT(Shadow, "engine");
NL_REGISTER_COMPONENT(Outline, "engine");

namespace {
// Whether a screen point lies inside a rectangle transform (rotation and scale included).
bool RectContains(const RectTransform* rect, Vector2 screenPoint) {
  // An object whose transform is no RectTransform arrives here as null and is never hit.
  if (!rect) return false;
  // The screen point is used directly as a world position, with no camera involved. It takes the
  // rect's own z so that, for a rect facing the screen, it lies in the rect's plane before z is
  // dropped.
  const Vector3 local =
      rect->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, rect->position().z));
  return rect->rect().Contains(Vector2(local.x, local.y));
}
}  // namespace

// ---- Graphic ---------------------------------------------------------------------------------

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
  return RectContains(rectTransform(), screenPoint);
}

// Fades are instant: the controls only need the end state.
void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) {
  // Only the tint changes, never color_, so fades do not compound: fading to 0 and then to 1
  // restores the full tint alpha.
  tint_.a = alpha;
}

void Graphic::CrossFadeColor(const Color& color, float /*duration*/, bool /*ignoreTimeScale*/,
                             bool useAlpha) {
  // Without useAlpha the alpha of an earlier fade survives: a tint alpha of 0.5 stays 0.5 whatever
  // color.a says.
  tint_ = Color(color.r, color.g, color.b, useAlpha ? color.a : tint_.a);
}

void Graphic::Fields(FieldVisitor& v) {
  v("color", color_);
  v("raycastTarget", raycastTarget_);
}

// ---- Image -----------------------------------------------------------------------------------

void Image::SetSprite(Sprite* sprite) {
  // Both holders of the picture change together, so an earlier asset reference cannot linger
  // beside the sprite given directly.
  sprite_ = AssetRef<Sprite>();
  direct_ = sprite;
}

// LinearFillPart relies on this range: an amount of 1.2 from the far side would start its
// rectangle at -0.2.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Vector2 Image::preferredSize() const {
  const Sprite* s = sprite();
  return s ? s->rect().size() : Vector2::zero();
}

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!rect || !sprite()) return;
  // The anchors are brought together first, because a size delta equals the size only when they do
  // not stretch the rect.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(sprite()->rect().size());
}

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", sprite_);
  v("direct", direct_);
  v("type", type_);
  v("fillMethod", fillMethod_);
  v("fillAmount", fillAmount_);
  v("fillOrigin", fillOrigin_);
  v("fillClockwise", fillClockwise_);
  v("preserveAspect", preserveAspect_);
  // A visitor may write the field directly, past SetFillAmount, so the range is restored here.
  fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
}

// ---- Mask, effects ---------------------------------------------------------------------------

RectTransform* Mask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Mask::Contains(Vector2 screenPoint) const {
  return RectContains(rectTransform(), screenPoint);
}

void Mask::Fields(FieldVisitor& v) { v("showMaskGraphic", showMaskGraphic_); }

void Shadow::Fields(FieldVisitor& v) {
  v("effectColor", effectColor_);
  v("effectDistance", effectDistance_);
  v("useGraphicAlpha", useGraphicAlpha_);
}

}  // namespace engine
