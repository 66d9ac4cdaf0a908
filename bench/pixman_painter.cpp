/*
 * Draws the engine's screen quads into a caller's pixel buffer by wrapping both buffer and texture
 * texels in pixman images, without copying either. Each quad becomes an output-to-texel transform
 * and a pixel box; its tint then picks one of four ways to composite. Wrapped texture regions are
 * cached for reuse until the picture ends, so EndPicture must follow the last quad of each
 * picture. The clip lives on the output image and bounds later fills and quads until it is set
 * again.
 */
#include "bench/pixman_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bench {

namespace {

using engine::detail::PremultipliedImage;
using engine::detail::ScreenQuad;

// Bytes R, G, B, A in memory on a little-endian machine.
constexpr pixman_format_code_t kFormat = PIXMAN_a8b8g8r8;

// 257 is 0x101, so the byte repeats in both halves: 0xAB gives 0xABAB and 255 gives exactly 65535.
uint16_t Wide(uint8_t channel) { return static_cast<uint16_t>(channel * 257); }

// The quad's colour, premultiplied, as pixman's 16-bit channels.
pixman_color_t Premultiplied(engine::Color color) {
  const uint8_t a = engine::detail::ColorChannel(color.a);
  const auto times = [a](float c) {
    return static_cast<uint8_t>((engine::detail::ColorChannel(c) * a + 127) / 255);
  };
  return {Wide(times(color.r)), Wide(times(color.g)), Wide(times(color.b)), Wide(a)};
}

// Pixel n has its centre at n + 0.5, so an edge at 2.5 gives 2 and one at 2.6 gives 3. Used for
// both ends of a span, it lets quads sharing an edge meet without gap or overlap.
int FirstPixelFrom(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

}  // namespace

// The output image points straight into the target's pixels, so the target must outlive the
// painter and its pixel vector must not be reallocated.
PixmanPainter::PixmanPainter(engine::detail::PixelBuffer& target)
    : target_(target),
      output_(pixman_image_create_bits(kFormat, target.width, target.height, target.pixels.data(),
                                       target.width * 4)) {
  white_.width = white_.height = 1;
  white_.pixels = {0xFFFFFFFFu};
}

PixmanPainter::~PixmanPainter() {
  DropRegions();
  pixman_image_unref(output_);
}

void PixmanPainter::DropRegions() {
  for (auto& [key, image] : regions_) pixman_image_unref(image);
  regions_.clear();
}

void PixmanPainter::SetClip(const SDL_Rect* clip) {
  if (!clip) {
    pixman_image_set_clip_region32(output_, nullptr);
    return;
  }
  pixman_region32_t region;
  // A negative size would turn huge as unsigned, hence the clamp to an empty clip.
  pixman_region32_init_rect(&region, clip->x, clip->y, static_cast<unsigned>(std::max(clip->w, 0)),
                            static_cast<unsigned>(std::max(clip->h, 0)));
  pixman_image_set_clip_region32(output_, &region);
  pixman_region32_fini(&region);
}

void PixmanPainter::Fill(const SDL_Rect* area, engine::Color color) {
  const pixman_color_t straight = {
      Wide(engine::detail::ColorChannel(color.r)), Wide(engine::detail::ColorChannel(color.g)),
      Wide(engine::detail::ColorChannel(color.b)), Wide(engine::detail::ColorChannel(color.a))};
  // pixman boxes hold corners, not sizes: an area at 10,20 of 30x40 becomes 10,20,40,60.
  const pixman_box32_t box =
      area ? pixman_box32_t{area->x, area->y, area->x + area->w, area->y + area->h}
           : pixman_box32_t{0, 0, target_.width, target_.height};
  pixman_image_fill_boxes(PIXMAN_OP_SRC, output_, &straight, 1, &box);
}

void PixmanPainter::EndPicture() {
  textures_.EndPicture();
  DropRegions();  // the texture copies may move; a region is cheap to wrap again
}

// The cache owns the returned image, so callers must not unref it. It also keeps the last quad's
// transform, filter and repeat, which is why Paint sets all three every time.
pixman_image_t* PixmanPainter::Region(const PremultipliedImage& image, int left, int top, int right,
                                      int bottom) {
  const auto key = std::make_tuple(&image, image.stamp, left, top, right, bottom);
  if (auto found = regions_.find(key); found != regions_.end()) return found->second;
  // The stride stays that of the whole image: in one 64 wide, left 8 and top 2 start at texel 136.
  auto* first = const_cast<uint32_t*>(image.pixels.data()) +
                static_cast<size_t>(top) * static_cast<size_t>(image.width) +
                static_cast<size_t>(left);
  pixman_image_t* region =
      pixman_image_create_bits(kFormat, right - left, bottom - top, first, image.width * 4);
  regions_.emplace(key, region);
  return region;
}

void PixmanPainter::Paint(const ScreenQuad& quad) {
  if (quad.color.a <= 0.0f || quad.width <= 0.0f || quad.height <= 0.0f) return;
  const PremultipliedImage* image = quad.texture ? textures_.Get(*quad.texture) : &white_;
  if (!image) return;
  SDL_FRect source = quad.texture ? quad.source : SDL_FRect{0, 0, 1, 1};
  // Rounded to whole texels but never empty: x 10.1 with width 0.2 rounds to 10 and 10, and the
  // clamp makes the right side 11.
  const int left = std::clamp(static_cast<int>(std::lround(source.x)), 0, image->width - 1);
  const int top = std::clamp(static_cast<int>(std::lround(source.y)), 0, image->height - 1);
  const int right =
      std::clamp(static_cast<int>(std::lround(source.x + source.w)), left + 1, image->width);
  const int bottom =
      std::clamp(static_cast<int>(std::lround(source.y + source.h)), top + 1, image->height);
  pixman_image_t* src = Region(*image, left, top, right, bottom);

  // Output pixel -> texel: about the centre, turned back, scaled and mirrored onto the region.
  const double radians = static_cast<double>(quad.clockwiseDegrees) * (std::numbers::pi / 180.0);
  const double c = std::cos(radians), s = std::sin(radians);
  // For an upright quad 100 wide centred at 200 over 50 texels, a is 0.5 and tx is -75, so x 150
  // maps to texel 0 and 250 to 50. Mirrored, a is -0.5 and tx 125, which swaps the ends.
  const double a = (right - left) / static_cast<double>(quad.width) * (quad.flipX ? -1.0 : 1.0);
  const double b = (bottom - top) / static_cast<double>(quad.height) * (quad.flipY ? -1.0 : 1.0);
  const double cx = quad.centre.x, cy = quad.centre.y;
  const double tx = 0.5 * (right - left) - a * (c * cx + s * cy);
  const double ty = 0.5 * (bottom - top) - b * (-s * cx + c * cy);
  pixman_transform_t transform;
  pixman_transform_init_identity(&transform);
  transform.matrix[0][0] = pixman_double_to_fixed(a * c);
  transform.matrix[0][1] = pixman_double_to_fixed(a * s);
  transform.matrix[0][2] = pixman_double_to_fixed(tx);
  transform.matrix[1][0] = pixman_double_to_fixed(-b * s);
  transform.matrix[1][1] = pixman_double_to_fixed(b * c);
  transform.matrix[1][2] = pixman_double_to_fixed(ty);
  pixman_image_set_transform(src, &transform);
  pixman_image_set_filter(src, image->point ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                          nullptr, 0);
  // Half turns count as upright, since 180 and 360 leave a remainder of 0; 90 counts as turned.
  const bool turned = std::fabs(std::remainder(quad.clockwiseDegrees, 180.0f)) > 1e-3f;
  // Upright quads cover whole pixels and repeat their edge texels; turned ones fade out at
  // their edges.
  pixman_image_set_repeat(src, turned ? PIXMAN_REPEAT_NONE : PIXMAN_REPEAT_PAD);

  // Half extents of the box around the turned quad: 100x40 at 90 degrees gives 20 and 50.
  const double halfW = 0.5 * (std::fabs(c) * quad.width + std::fabs(s) * quad.height);
  const double halfH = 0.5 * (std::fabs(s) * quad.width + std::fabs(c) * quad.height);
  const int x0 = FirstPixelFrom(cx - halfW), y0 = FirstPixelFrom(cy - halfH);
  const int x1 = FirstPixelFrom(cx + halfW), y1 = FirstPixelFrom(cy + halfH);
  if (x1 <= x0 || y1 <= y0) return;

  const pixman_color_t tint = Premultiplied(quad.color);
  const int w = x1 - x0, h = y1 - y0;
  if (!quad.texture && !turned) {  // a plain rectangle: the colour itself is the source
    pixman_image_t* solid = pixman_image_create_solid_fill(&tint);
    pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, output_, 0, 0, 0, 0, x0, y0, w, h);
    pixman_image_unref(solid);
    return;
  }
  if (tint.red == 0xFFFF && tint.green == 0xFFFF && tint.blue == 0xFFFF && tint.alpha == 0xFFFF) {
    // The source offset is x0, y0 because the transform expects output coordinates.
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, output_, x0, y0, 0, 0, x0, y0, w, h);
    return;
  }
  if (tint.red == tint.alpha && tint.green == tint.alpha && tint.blue == tint.alpha) {
    // A fade: one mask of the alpha.
    pixman_image_t* mask = pixman_image_create_solid_fill(&tint);
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, output_, x0, y0, 0, 0, x0, y0, w, h);
    pixman_image_unref(mask);
    return;
  }
  // A coloured tint multiplies each channel: resample through a component-alpha mask of the
  // colour into a scratch picture, then blend that.
  pixman_image_t* mask = pixman_image_create_solid_fill(&tint);
  // Without this flag only the mask's alpha would count and the tint's hue would be lost.
  pixman_image_set_component_alpha(mask, 1);
  pixman_image_t* scratch = pixman_image_create_bits(kFormat, w, h, nullptr, 0);
  // The scratch picture's origin stands for x0, y0 of the output, so the offsets move from source
  // here to destination in the blend.
  pixman_image_composite32(PIXMAN_OP_SRC, src, mask, scratch, x0, y0, 0, 0, 0, 0, w, h);
  pixman_image_composite32(PIXMAN_OP_OVER, scratch, nullptr, output_, 0, 0, 0, 0, x0, y0, w, h);
  pixman_image_unref(scratch);
  pixman_image_unref(mask);
}

}  // namespace bench
