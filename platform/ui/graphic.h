// What the user interface draws: graphics (a coloured rectangle), images (a sprite, possibly
// filled only in part), masks (cut their children to their rectangle) and the outline and
// shadow effects.
#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/enum_names.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace engine {

class Canvas;
class RectTransform;

// A rectangle drawn on a canvas in its colour; the base of Image and Text.
class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // Whether taps on it reach the event system (and stop there).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  // A tint the controls apply over the colour (selectable states, toggle marks), 1 by default.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  // Fades the tint's alpha at once (the toggle's check mark uses it).
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  void CrossFadeColor(const Color& color, float duration, bool ignoreTimeScale, bool useAlpha);

  RectTransform* rectTransform() const;
  // The canvas that draws it (the nearest one above), or null.
  Canvas* canvas() const;
  // The size the layout groups give it when nothing else says so.
  virtual Vector2 preferredSize() const { return Vector2::zero(); }
  // Whether a screen point (pixels) lies on the graphic.
  virtual bool Raycast(Vector2 screenPoint) const;

  void Fields(FieldVisitor& v) override;

 protected:
  Color color_ = Color::white();

 private:
  bool raycastTarget_ = true;
  Color tint_ = Color::white();
};

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };
  // Fill origins: Horizontal Left/Right, Vertical Bottom/Top, radial corners and edges.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  Sprite* sprite() const { return direct_ ? direct_.get() : sprite_.get(); }
  void SetSprite(Sprite* sprite);
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // 0..1 of the picture shown (Filled only); clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // Keeps the sprite's shape inside the rectangle (Simple and Filled).
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  // Resizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  Vector2 preferredSize() const override;
  void Fields(FieldVisitor& v) override;

 private:
  AssetRef<Sprite> sprite_;
  Ref<Sprite> direct_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

// Cuts everything below it to its rectangle, for drawing and for taps.
class Mask : public Behaviour {
 public:
  // False: its own graphic is not drawn, only used as the cut.
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
  RectTransform* rectTransform() const;
  // Whether the screen point lies inside the mask's rectangle.
  bool Contains(Vector2 screenPoint) const;
  void Fields(FieldVisitor& v) override;

 private:
  bool showMaskGraphic_ = true;
};

// A copy of the graphic behind it, moved by the effect distance and drawn in the effect colour.
class Shadow : public Behaviour {
 public:
  const Color& effectColor() const { return effectColor_; }
  void SetEffectColor(const Color& color) { effectColor_ = color; }
  const Vector2& effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 distance) { effectDistance_ = distance; }
  // The graphic's alpha multiplies the effect's.
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }
  void Fields(FieldVisitor& v) override;

 private:
  Color effectColor_ = Color(0.0f, 0.0f, 0.0f, 0.5f);
  Vector2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

// Four copies behind the graphic, one towards each diagonal: a rim around text and pictures.
class Outline : public Shadow {};

}  // namespace engine

NL_ENUM_NAMES(engine::Image::Type, Simple, Sliced, Tiled, Filled);
NL_ENUM_NAMES(engine::Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
