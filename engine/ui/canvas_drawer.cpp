// Draws the canvases over the world: by sorting order, each canvas's graphics in hierarchy
// order, masks cutting their children, canvas groups fading whole branches.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/ui_registry.h"
#include "platform/static_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

using detail::DrawList;
using detail::DrawQuad;

// Radial fills are drawn from a picture made for the current amount, kept until it changes.
struct BakedFill {
  // The map's key is a bare address, which a new image may get once the old one is gone. This
  // reference turns empty with its image, so the stale picture is not taken for the new one's.
  Ref<Image> image;
  const Texture2D* source = nullptr;
  // Tells when the same texture has a new version, which the pointer alone would not show.
  uint32_t sourceVersion = 0;
  // Below every amount that reaches RadialTexture, which is called only between 0 and 1.
  float amount = -1.0f;
  Image::FillMethod method = Image::FillMethod::Radial360;
  int origin = 0;
  bool clockwise = true;
  int width = 0, height = 0;
  std::unique_ptr<Texture2D> texture;
};
std::unordered_map<const Image*, BakedFill>& BakedFills() {
  static std::unordered_map<const Image*, BakedFill> fills;
  return fills;
}
NL_STATIC_RESET([] { BakedFills().clear(); });

// Where a rectangle lies on the screen: its box as if unrotated about its pivot, and the turn.
struct Placement {
  Rect box;
  Vector2 pivot;
  float rotation = 0.0f;
};

Placement PlaceOnScreen(const RectTransform& rect) {
  const Vector3 at = rect.position();
  const Vector3 scale = rect.lossyScale();
  const Rect r = rect.rect();
  Placement p;
  p.pivot = Vector2(at.x, at.y);
  // The rectangle is relative to the pivot, which lies at the transform's position. At 300, with x
  // -50, width 100 and scale 2, the box runs from 200 to 400.
  const float x0 = at.x + r.x * scale.x, x1 = x0 + r.width * scale.x;
  const float y0 = at.y + r.y * scale.y, y1 = y0 + r.height * scale.y;
  // A negative scale swaps the edges, so they are put in order to keep width and height from going
  // negative.
  p.box = Rect::MinMaxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  p.rotation = rect.eulerAngles().z;
  return p;
}

// The pivot is passed apart from the target, so a target smaller than the box, as with a partial
// fill, still turns about the same point as the whole rectangle.
DrawQuad Quad(const Placement& p, Rect target, Color color) {
  DrawQuad quad;
  quad.target = target;
  quad.color = color;
  quad.rotationDegrees = p.rotation;
  quad.pivot = p.pivot;
  return quad;
}

// Fits the sprite's shape into the box, placed by the pivot like the box itself.
Rect PreserveAspect(Rect box, Vector2 spriteSize, Vector2 pivot) {
  // Without a positive size on both sides there is no ratio to keep, and the divisions below could
  // be by zero.
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || box.width <= 0.0f || box.height <= 0.0f)
    return box;
  const float spriteAspect = spriteSize.x / spriteSize.y;
  Rect out = box;
  // The box is too wide: a square sprite in a box of 200 by 100 becomes 100 wide, and a pivot of
  // 0.5 moves it 50 to the right. Pivot 0 keeps the left edge, pivot 1 the right.
  if (box.width / box.height > spriteAspect) {
    out.width = box.height * spriteAspect;
    out.x = box.x + (box.width - out.width) * pivot.x;
  } else {
    out.height = box.width / spriteAspect;
    out.y = box.y + (box.height - out.height) * pivot.y;
  }
  return out;
}

// The cache owns the returned texture, so the pointer lasts only until the image is baked again or
// its entry is removed.
const Texture2D* RadialTexture(const Image& image, Rect target) {
  // A first use creates an empty entry here; having no texture, it fails the comparison below and
  // is baked.
  BakedFill& baked = BakedFills()[&image];
  const Sprite* sprite = image.sprite();
  const Texture2D* source = sprite ? sprite->texture() : nullptr;
  // The cap limits the cost of a bake: a sprite 512 wide is baked at 256 and stretched by the
  // quad. The floor of 1 avoids an empty texture.
  const int width =
      std::clamp(static_cast<int>(sprite ? sprite->rect().width : target.width), 1, 256);
  const int height =
      std::clamp(static_cast<int>(sprite ? sprite->rect().height : target.height), 1, 256);
  // The colour is not compared because the quad carries it, so fading or tinting an image causes
  // no new bake.
  const bool same =
      baked.texture && baked.image.get() == &image && baked.source == source &&
      (!source || baked.sourceVersion == source->version()) && baked.amount == image.fillAmount() &&
      baked.method == image.fillMethod() && baked.origin == image.fillOrigin() &&
      baked.clockwise == image.fillClockwise() && baked.width == width && baked.height == height;
  if (!same) {
    baked.image = const_cast<Image*>(&image);
    baked.source = source;
    baked.sourceVersion = source ? source->version() : 0;
    baked.amount = image.fillAmount();
    baked.method = image.fillMethod();
    baked.origin = image.fillOrigin();
    baked.clockwise = image.fillClockwise();
    baked.width = width;
    baked.height = height;
    baked.texture = detail::BakeRadialFill(image, width, height);
  }
  return baked.texture.get();
}

// The quad of an image (none when nothing of it shows).
bool ImageQuad(const Image& image, const Placement& p, Color color, DrawQuad& out) {
  const Sprite* sprite = image.sprite();
  Rect target = p.box;
  if (sprite && image.preserveAspect() &&
      (image.type() == Image::Type::Simple || image.type() == Image::Type::Filled)) {
    target = PreserveAspect(target, sprite->rect().size(), image.rectTransform()->pivot());
  }
  out = Quad(p, target, color);
  if (sprite) {
    out.texture = sprite->texture();
    out.source = sprite->rect();
  }
  if (image.type() != Image::Type::Filled) return true;
  // Returning false also keeps DrawGraphic from drawing shadows of an empty fill.
  if (image.fillAmount() <= 0.0f) return false;
  if (image.fillMethod() == Image::FillMethod::Horizontal ||
      image.fillMethod() == Image::FillMethod::Vertical) {
    // The part is given in fractions and cuts target and source alike, so the picture is cropped,
    // not squeezed: a width of 0.25 takes 50 of a 200 wide target and 16 of a 64 wide sprite.
    const Rect part = detail::LinearFillPart(image);
    out.target = Rect(target.x + part.x * target.width, target.y + part.y * target.height,
                      part.width * target.width, part.height * target.height);
    if (sprite) {
      const Rect s = sprite->rect();
      out.source = Rect(s.x + part.x * s.width, s.y + part.y * s.height, part.width * s.width,
                        part.height * s.height);
    }
    return true;
  }
  // A full radial fill looks like the whole sprite, which the quad already holds, so nothing is
  // baked.
  if (image.fillAmount() >= 1.0f) return true;
  out.texture = RadialTexture(image, target);
  // The baked picture is a texture of its own, so the sprite's rectangle set above no longer
  // applies and the whole texture is taken.
  out.source = Rect(0.0f, 0.0f, static_cast<float>(out.texture->width()),
                    static_cast<float>(out.texture->height()));
  return true;
}

bool TextQuad(const Text& text, const Placement& p, Color color, DrawQuad& out) {
  const auto picture = text.image();
  // Nothing has been rendered for this text, so the graphic and its effects are skipped.
  if (!picture || !picture->texture) return false;
  // The caption's own colours are in the picture; only alpha and tints multiply it.
  out = Quad(p,
             Rect(p.box.x + picture->placement.x, p.box.y + picture->placement.y,
                  picture->placement.width, picture->placement.height),
             Color(text.tint().r, text.tint().g, text.tint().b, color.a));
  out.texture = picture->texture.get();
  out.source = Rect(0.0f, 0.0f, static_cast<float>(out.texture->width()),
                    static_cast<float>(out.texture->height()));
  return true;
}

// Shadows and outlines behind the graphic: copies moved by the distance, in the effect colour.
void DrawEffects(DrawList& list, const Graphic& graphic, const DrawQuad& quad, bool isText) {
  const GameObject* object = graphic.gameObject();
  for (int i = 0; i < object->componentCount(); ++i) {
    // Outlines pass this cast too, as a kind of Shadow, and are told apart below.
    auto* effect = dynamic_cast<Shadow*>(object->GetComponentAt(i));
    if (!effect || !effect->isActiveAndEnabled()) continue;
    const bool outline = dynamic_cast<Outline*>(effect) != nullptr;
    if (outline && isText) continue;  // the text renderer draws a true outline
    Color c = effect->effectColor();
    // Lets the shadow fade with its graphic: 0.5 on a graphic at 0.5 gives 0.25.
    if (effect->useGraphicAlpha()) c.a *= quad.color.a;
    const Vector2 d = effect->effectDistance();
    const Vector2 shadowOnly[1] = {d};
    // An outline is four copies, one towards each corner; a plain shadow is the single copy at d.
    const Vector2 rim[4] = {d, Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)};
    const Vector2* offsets = outline ? rim : shadowOnly;
    for (int k = 0; k < (outline ? 4 : 1); ++k) {
      DrawQuad copy = quad;
      copy.target.x += offsets[k].x;
      copy.target.y += offsets[k].y;
      // The pivot moves along with the target. Left behind, it would make a rotated graphic's
      // offset turn too, and the shadow would fall in another direction on the screen.
      copy.pivot += offsets[k];
      copy.color = c;  // multiplies the picture: a dark shadow of any caption
      list.Add(copy);
    }
  }
}

void DrawGraphic(DrawList& list, const Graphic& graphic) {
  RectTransform* rect = graphic.rectTransform();
  if (!rect) return;
  const Placement p = PlaceOnScreen(*rect);
  Color color = graphic.color() * graphic.tint();
  // The groups' alpha is multiplied in here, so the quads and any effects that use the graphic's
  // alpha inherit it.
  color.a *= CanvasGroup::AlphaOf(graphic.gameObject());
  // Returns before the effects, so an invisible graphic casts no shadow, even one that does not
  // use the graphic's alpha.
  if (color.a <= 0.0f) return;
  DrawQuad quad;
  bool shown = false;
  const bool isText = dynamic_cast<const Text*>(&graphic) != nullptr;
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    shown = ImageQuad(*image, p, color, quad);
  } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    shown = TextQuad(*text, p, color, quad);
  } else {
    // Other kinds of graphic are drawn as a plain rectangle in their colour.
    quad = Quad(p, p.box, color);
    shown = true;
  }
  if (!shown) return;
  // Effects are added before the graphic so that they lie behind it.
  DrawEffects(list, graphic, quad, isText);
  list.Add(quad);
}

// The upright box around all four corners, so a rotated mask clips by its bounds: a 100 by 100
// square turned by 45 degrees clips to about 141 by 141.
Rect ScreenBounds(const RectTransform& rect) {
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const Vector3& c : corners) {
    xMin = std::min(xMin, c.x);
    xMax = std::max(xMax, c.x);
    yMin = std::min(yMin, c.y);
    yMax = std::max(yMax, c.y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void DrawCanvas(DrawList& list, Canvas& canvas) {
  auto enter = [&list](GameObject& object) {
    auto* graphic = object.GetComponent<Graphic>();
    auto* mask = object.GetComponent<Mask>();
    const bool masking = mask && mask->isActiveAndEnabled() && mask->rectTransform();
    // An enabled mask may hide its own graphic; a disabled one has no say, and the graphic is
    // drawn as usual.
    if (graphic && graphic->isActiveAndEnabled() && (!masking || mask->showMaskGraphic()))
      DrawGraphic(list, *graphic);
    // Pushed after the object's own graphic is drawn, so the clip applies to the children and not
    // to the mask's picture.
    if (masking) list.PushClip(ScreenBounds(*mask->rectTransform()));
    return true;
  };
  auto leave = [&list](GameObject& object) {
    auto* mask = object.GetComponent<Mask>();
    // Must be the same test as `masking` in enter, or pushes and pops would no longer pair up and
    // a clip would reach objects outside its mask.
    if (mask && mask->isActiveAndEnabled() && mask->rectTransform()) list.PopClip();
  };
  detail::WalkCanvas(canvas, enter, leave);
}

void DrawCanvases(DrawList& list) {
  static std::vector<Canvas*> roots;  // kept from picture to picture
  detail::UiRegistry::SortedRootCanvases(roots);
  for (Canvas* canvas : roots) DrawCanvas(list, *canvas);
  // Forget pictures of images that are gone.
  std::erase_if(BakedFills(), [](const auto& entry) { return !entry.second.image; });
}

// The value itself is not used; its initialiser registers DrawCanvases during static
// initialisation.
const bool registered = [] {
  detail::OverlayDrawers::Add(0, &DrawCanvases);
  return true;
}();

}  // namespace
}  // namespace engine
