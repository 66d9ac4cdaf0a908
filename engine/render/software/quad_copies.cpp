/*
 * Resamples quads into buffers of their own and keeps them by shape. Get makes a missing copy by
 * clearing its pixels to transparent, choosing a sampler and running the upright or the turned
 * loop; both step through the texture in fixed point along each row. Get and Find mark a copy as
 * used, and EndPicture drops the unmarked ones and resets the marks, so it has to run once after
 * each picture.
 */
#include "engine/render/software/quad_copies.h"

#include <bit>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <utility>

namespace engine::detail {

namespace {

// A pixel belongs to a quad when its centre lies inside: [edge - 0.5, ...) rounded up.
int FirstPixelFrom(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

// Texel coordinates along one axis as the quad's own coordinate runs 0..1, mirrored if asked.
struct Axis {
  double at0, perUnit;
  // Bounds include their last texel, hence the + 1. Texels 10 to 19 start at 10 and run +10, so
  // 0.25 maps to 12.5; mirrored they start at 20 and run -10, and 0.25 maps to 17.5.
  Axis(int first, int last, bool mirrored)
      : at0(mirrored ? last + 1 : first),
        perUnit(mirrored ? -(last + 1 - first) : last + 1 - first) {}
  double At(double unit) const { return at0 + unit * perUnit; }
};

template <typename Sampler>
void FillUpright(const Sampler& sample, const QuadShape& shape, PremultipliedImage& copy) {
  const Axis across(shape.bounds.left, shape.bounds.right, shape.flipX);
  const Axis down(shape.bounds.top, shape.bounds.bottom, shape.flipY);
  const int32_t du = FixedPoint(across.perUnit / shape.width);
  // A part starts where the whole box's row would be at its left edge: the same texels.
  const int32_t u0 = FixedPoint(across.At(0.5 / shape.width)) + shape.partLeft * du;
  const int width = shape.copyWidth(), height = shape.copyHeight();
  for (int y = 0; y < height; ++y) {
    // Computed afresh for each row, so the rounding of a fixed-point step does not add up down the
    // copy.
    const int32_t v = FixedPoint(down.At((y + shape.partTop + 0.5) / shape.height));
    uint32_t* out = copy.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    int32_t u = u0;
    for (int x = 0; x < width; ++x, u += du) out[x] = sample(u, v);
  }
}

// Narrows the pixel range [first, last) of a row to where `value + step * x` (x the pixel
// index from the row's start, at its centre) lies in [0, 1).
void NarrowToUnit(double value, double step, int& first, int& last) {
  // The coordinate hardly changes along the row, so the row is wholly in or wholly out, and
  // dividing by the step is avoided.
  if (std::fabs(step) < 1e-12) {
    if (value < 0.0 || value >= 1.0) last = first;
    return;
  }
  double from = (0.0 - value) / step, to = (1.0 - value) / step;
  if (from > to) std::swap(from, to);
  // Adding 0.5 turns a pixel index into the edge position FirstPixelFrom expects. Value -0.25 and
  // step 0.1 give 2.5 to 12.5, so pixels 3 to 12 remain. A row that misses the quad can end with
  // last below first, and the caller's loop then does nothing.
  first = std::max(first, FirstPixelFrom(from + 0.5));
  last = std::min(last, FirstPixelFrom(to + 0.5));
}

// Each pixel centre of the box goes back through the turn to the quad's own s, t (0..1 across
// it); each row samples the span where both lie inside.
template <typename Sampler>
void FillTurned(const Sampler& sample, const QuadShape& shape, PremultipliedImage& copy) {
  const double radians = static_cast<double>(shape.degrees) * (std::numbers::pi / 180.0);
  const double cosA = std::cos(radians), sinA = std::sin(radians);
  // The change in s and t for one pixel to the right. At 90 degrees s stands still and t falls,
  // since the quad's top now faces right.
  const double dsdx = cosA / shape.quadWidth, dtdx = -sinA / shape.quadHeight;
  const Axis across(shape.bounds.left, shape.bounds.right, shape.flipX);
  const Axis down(shape.bounds.top, shape.bounds.bottom, shape.flipY);
  const int32_t du = FixedPoint(dsdx * across.perUnit), dv = FixedPoint(dtdx * down.perUnit);
  for (int y = 0; y < shape.height; ++y) {
    const double dx = 0.5 - shape.centreX, dy = y + 0.5 - shape.centreY;
    const double s = (dx * cosA + dy * sinA) / shape.quadWidth + 0.5;
    const double t = (-dx * sinA + dy * cosA) / shape.quadHeight + 0.5;
    int first = 0, last = shape.width;
    NarrowToUnit(s, dsdx, first, last);
    NarrowToUnit(t, dtdx, first, last);
    // Rows are as wide as the whole box, so a turned shape must not carry a part: the buffer is
    // sized by copyWidth().
    uint32_t* out = copy.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(shape.width);
    int32_t u = FixedPoint(across.At(s + first * dsdx)), v = FixedPoint(down.At(t + first * dtdx));
    // Pixels outside the span are left as Get cleared them, which makes the corners transparent.
    for (int x = first; x < last; ++x, u += du, v += dv) out[x] = sample(u, v);
  }
}

template <typename Sampler>
void Fill(const Sampler& sample, const QuadShape& shape, PremultipliedImage& copy) {
  if (shape.degrees == 0.0f) {
    FillUpright(sample, shape, copy);
  } else {
    FillTurned(sample, shape, copy);
  }
}

}  // namespace

size_t QuadShapeHash::operator()(const QuadShape& s) const {
  size_t h = std::hash<uint64_t>()(s.stamp);
  const auto mix = [&h](uint32_t part) { h = (h * 1000003u) ^ part; };
  for (int part : {s.bounds.left, s.bounds.top, s.bounds.right, s.bounds.bottom, s.width, s.height,
                   s.partLeft, s.partTop, s.partWidth, s.partHeight}) {
    mix(static_cast<uint32_t>(part));
  }
  for (float part : {s.degrees, s.quadWidth, s.quadHeight, s.centreX, s.centreY})
    mix(std::bit_cast<uint32_t>(part));
  // Both flips share one word, 0 to 3, so the four mirrorings of a quad hash differently.
  mix((s.flipX ? 1u : 0u) | (s.flipY ? 2u : 0u));
  return h;
}

const PremultipliedImage& QuadCopies::Get(const PremultipliedImage& image, const QuadShape& shape) {
  // A shape not seen before gets an empty 0 x 0 entry here, and the size test below takes that as
  // a copy still to be made. The returned reference survives later insertions but not the erasing
  // of its entry.
  Entry& entry = entries_[shape];
  entry.used = true;
  PremultipliedImage& copy = entry.copy;
  if (copy.width == shape.copyWidth() && copy.height == shape.copyHeight()) return copy;
  copy.width = shape.copyWidth();
  copy.height = shape.copyHeight();
  copy.pixels.assign(static_cast<size_t>(copy.width) * static_cast<size_t>(copy.height), 0);
  if (image.point) {
    // The filter is chosen once per copy; the loops are compiled for each sampler and do not test
    // it per pixel.
    Fill(Nearest{image, shape.bounds}, shape, copy);
  } else {
    Fill(Bilinear{image, shape.bounds}, shape, copy);
  }
  return copy;
}

// Unlike Get, inserts nothing and needs no source image, so it can be asked while the texture's
// pixels are given back.
const PremultipliedImage* QuadCopies::Find(const QuadShape& shape) {
  const auto found = entries_.find(shape);
  if (found == entries_.end()) return nullptr;
  Entry& entry = found->second;
  if (entry.copy.width != shape.copyWidth() || entry.copy.height != shape.copyHeight())
    return nullptr;
  entry.used = true;
  return &entry.copy;
}

void QuadCopies::DropSupersededBy(const QuadShape& shape) {
  const size_t pixels =
      static_cast<size_t>(shape.copyWidth()) * static_cast<size_t>(shape.copyHeight());
  if (pixels < kBigCopyPixels) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Copies already used in this picture are spared. Size, turn and flips are not compared, as
    // those are what differ between a quad's old and new copy.
    const bool superseded =
        !it->second.used && it->first.stamp == shape.stamp && it->first.bounds == shape.bounds;
    it = superseded ? entries_.erase(it) : std::next(it);
  }
}

size_t QuadCopies::byteCount() const {
  size_t bytes = 0;
  for (const auto& [shape, entry] : entries_) bytes += entry.copy.pixels.size() * 4;
  return bytes;
}

void QuadCopies::EndPicture() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Reads the mark and clears it for the next picture in one step, so a copy is dropped at the
    // end of the first picture that does not use it.
    if (std::exchange(it->second.used, false)) {
      ++it;
    } else {
      it = entries_.erase(it);
    }
  }
}

}  // namespace engine::detail
