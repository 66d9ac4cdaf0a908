#include "engine/render/software/span_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/software/texture_span.h"

namespace engine::detail {

namespace {

using Box = SpanPainter::Box;

// A pixel belongs to a quad when its centre lies inside: [edge - 0.5, ...) rounded up.
int FirstPixelFrom(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

// The quad's colour as premultiplied weights (0..256), from the same 8-bit values SDL is given.
packed::Tint TintOf(Color color) {
  const uint32_t r = ColorChannel(color.r), g = ColorChannel(color.g), b = ColorChannel(color.b);
  const uint32_t a = ColorChannel(color.a);
  const auto weight = [a](uint32_t c) { return (c * a * 256 + 32512) / 65025; };
  return {weight(r), weight(g), weight(b), a + (a >> 7)};
}

uint32_t Straight(Color color) {
  return ColorChannel(color.r) | ColorChannel(color.g) << 8 | ColorChannel(color.b) << 16 |
         static_cast<uint32_t>(ColorChannel(color.a)) << 24;
}

// The texels a quad samples (whole pixels, like SDL's source rectangle), inside the image.
SourceBounds BoundsOf(const SDL_FRect& source, const PremultipliedImage& image) {
  const int left = std::clamp(static_cast<int>(std::lround(source.x)), 0, image.width - 1);
  const int top = std::clamp(static_cast<int>(std::lround(source.y)), 0, image.height - 1);
  const int right =
      std::clamp(static_cast<int>(std::lround(source.x + source.w)) - 1, left, image.width - 1);
  const int bottom =
      std::clamp(static_cast<int>(std::lround(source.y + source.h)) - 1, top, image.height - 1);
  return {left, top, right, bottom};
}

// The upright box of the quad before clipping: its own box, or its turned corners' box.
Box WholeBox(const ScreenQuad& quad, double cosA, double sinA) {
  const double halfW = 0.5 * (std::fabs(cosA) * quad.width + std::fabs(sinA) * quad.height);
  const double halfH = 0.5 * (std::fabs(sinA) * quad.width + std::fabs(cosA) * quad.height);
  return Box{FirstPixelFrom(quad.centre.x - halfW), FirstPixelFrom(quad.centre.y - halfH),
             FirstPixelFrom(quad.centre.x + halfW), FirstPixelFrom(quad.centre.y + halfH)};
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

}  // namespace

SpanPainter::SpanPainter(PixelBuffer& target) : target_(target) {
  white_.width = white_.height = 1;
  white_.pixels = {0xFFFFFFFFu};
  SetClip(nullptr);
}

void SpanPainter::SetClip(const SDL_Rect* clip) {
  clip_ = Box{0, 0, target_.width, target_.height};
  if (clip) clip_ = Clipped(Box{clip->x, clip->y, clip->x + clip->w, clip->y + clip->h});
}

Box SpanPainter::Clipped(Box box) const {
  return Box{std::max(box.left, clip_.left), std::max(box.top, clip_.top),
             std::min(box.right, clip_.right), std::min(box.bottom, clip_.bottom)};
}

void SpanPainter::EndPicture() {
  textures_.EndPicture();
  copies_.EndPicture();
}

void SpanPainter::ForgetCopies() {
  textures_.Clear();
  copies_.Clear();
}

void SpanPainter::Fill(const SDL_Rect* area, Color color) {
  const Box box =
      area ? Clipped(Box{area->x, area->y, area->x + area->w, area->y + area->h}) : clip_;
  if (box.empty()) return;
  const uint32_t pixel = Straight(color);
  for (int y = box.top; y < box.bottom; ++y)
    std::fill(target_.Row(y) + box.left, target_.Row(y) + box.right, pixel);
}

void SpanPainter::BlendSolid(const Box& box, uint32_t premultiplied) {
  if (box.empty() || premultiplied == 0) return;
  const bool opaque = packed::Alpha(premultiplied) == 255;
  for (int y = box.top; y < box.bottom; ++y) {
    uint32_t* row = target_.Row(y);
    for (int x = box.left; x < box.right; ++x)
      row[x] = opaque ? premultiplied : packed::Over(premultiplied, row[x]);
  }
}

void SpanPainter::Paint(const ScreenQuad& quad) {
  if (quad.color.a <= 0.0f || quad.width <= 0.0f || quad.height <= 0.0f) return;
  const packed::Tint tint = TintOf(quad.color);
  // A half turn is a mirror on both axes (the scene hands over x-mirrored sprites that way).
  ScreenQuad upright = quad;
  const float degrees = std::remainder(quad.clockwiseDegrees, 360.0f);
  upright.clockwiseDegrees = 0.0f;
  if (Near(std::fabs(degrees), 180.0f)) {
    upright.flipX = !quad.flipX;
    upright.flipY = !quad.flipY;
  }
  const bool turned = !Near(degrees, 0.0f) && !Near(std::fabs(degrees), 180.0f);
  if (!quad.texture && !turned && !upright.flipX && !upright.flipY) {
    BlendSolid(Clipped(WholeBox(quad, 1.0, 0.0)), tint.Apply(0xFFFFFFFFu));
    return;
  }
  const PremultipliedImage* image =
      quad.texture ? textures_.Get(*quad.texture, PremultipliedTextures::Use::kFind) : &white_;
  if (!image) return;
  if (turned) {
    PaintTurned(quad, degrees, *image, tint);
  } else {
    PaintUpright(upright, *image, tint);
  }
}

// The image of the quad's texture with its pixels, for blending as it is or resampling.
const PremultipliedImage* SpanPainter::PixelsOf(const ScreenQuad& quad,
                                                PremultipliedTextures::Use use) {
  return quad.texture ? textures_.Get(*quad.texture, use) : &white_;
}

void SpanPainter::BlendCopy(const Box& whole, const ScreenQuad& quad, const QuadShape& shape,
                            const packed::Tint& tint) {
  if (const PremultipliedImage* copy = copies_.Find(shape)) {
    BlendImage(whole, *copy, 0, 0, tint);
    return;
  }
  // The copy this one replaces goes first, before the source's pixels may be made again.
  copies_.DropSupersededBy(shape);
  const PremultipliedImage* image = PixelsOf(quad, PremultipliedTextures::Use::kResample);
  if (!image) return;
  BlendImage(whole, copies_.Get(*image, shape), 0, 0, tint);
  if (quad.texture) textures_.Resampled(*quad.texture);
}

void SpanPainter::PaintUpright(const ScreenQuad& quad, const PremultipliedImage& image,
                               const packed::Tint& tint) {
  const Box whole = WholeBox(quad, 1.0, 0.0);
  if (whole.empty() || Clipped(whole).empty()) return;
  QuadShape shape;
  shape.bounds = BoundsOf(quad.texture ? quad.source : SDL_FRect{0, 0, 1, 1}, image);
  shape.width = whole.right - whole.left;
  shape.height = whole.bottom - whole.top;
  shape.flipX = quad.flipX;
  shape.flipY = quad.flipY;
  const bool asIs = !quad.flipX && !quad.flipY &&
                    shape.width == shape.bounds.right + 1 - shape.bounds.left &&
                    shape.height == shape.bounds.bottom + 1 - shape.bounds.top;
  if (asIs) {
    // Drawn at its own size the texture is blended as it is.
    const PremultipliedImage* pixels = PixelsOf(quad, PremultipliedTextures::Use::kBlend);
    if (pixels) BlendImage(whole, *pixels, shape.bounds.left, shape.bounds.top, tint);
    return;
  }
  shape.stamp = image.stamp;
  // Mostly off the output (a room's dark overlay, bigger than any screen): copy only what
  // shows. A copy of the whole box would stay valid while the quad moves; this one does not,
  // so only quads of which a quarter or more is hidden are copied in part.
  const Box visible = Clipped(whole);
  const auto area = [](const Box& b) {
    return static_cast<int64_t>(b.right - b.left) * static_cast<int64_t>(b.bottom - b.top);
  };
  if (area(visible) * 4 < area(whole) * 3) {
    shape.partLeft = visible.left - whole.left;
    shape.partTop = visible.top - whole.top;
    shape.partWidth = visible.right - visible.left;
    shape.partHeight = visible.bottom - visible.top;
    BlendCopy(visible, quad, shape, tint);
    return;
  }
  BlendCopy(whole, quad, shape, tint);
}

void SpanPainter::PaintTurned(const ScreenQuad& quad, float degrees,
                              const PremultipliedImage& image, const packed::Tint& tint) {
  const double radians = static_cast<double>(degrees) * (std::numbers::pi / 180.0);
  const Box whole = WholeBox(quad, std::cos(radians), std::sin(radians));
  if (whole.empty() || Clipped(whole).empty()) return;
  QuadShape shape;
  shape.stamp = image.stamp;
  shape.bounds = BoundsOf(quad.texture ? quad.source : SDL_FRect{0, 0, 1, 1}, image);
  shape.width = whole.right - whole.left;
  shape.height = whole.bottom - whole.top;
  shape.flipX = quad.flipX;
  shape.flipY = quad.flipY;
  shape.degrees = degrees;
  shape.quadWidth = quad.width;
  shape.quadHeight = quad.height;
  shape.centreX = quad.centre.x - static_cast<float>(whole.left);
  shape.centreY = quad.centre.y - static_cast<float>(whole.top);
  BlendCopy(whole, quad, shape, tint);
}

void SpanPainter::BlendImage(const Box& whole, const PremultipliedImage& pixels, int originX,
                             int originY, const packed::Tint& tint) {
  const Box box = Clipped(whole);
  for (int y = box.top; y < box.bottom; ++y) {
    const uint32_t* from =
        pixels.pixels.data() +
        static_cast<size_t>(originY + y - whole.top) * static_cast<size_t>(pixels.width) +
        static_cast<size_t>(originX + box.left - whole.left);
    BlendPixelSpan(target_.Row(y) + box.left, from, box.right - box.left, tint);
  }
}

}  // namespace engine::detail
