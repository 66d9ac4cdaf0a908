// Quads resampled once into pixels of their own, then blended: a sprite that does not change
// shape is a plain blend of ready pixels in the next picture instead of four filtered samples
// per pixel. A copy is the untinted quad in its whole-pixel box (upright: resized and mirrored;
// turned: the turned quad with transparent corners), keyed by everything that shapes it.
//
// A copy lives while it is drawn in every picture: a quad that keeps changing (a spinning star,
// a growing button) makes a new copy each picture and the old one goes at once, so memory stays
// bounded by what one picture shows.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/software/premultiplied_textures.h"
#include "engine/render/software/texture_span.h"

namespace engine::detail {

// A quad as the copy sees it: the texture region, the box size, and for a turned quad its exact
// size, turn and centre within the box.
struct QuadShape {
  uint64_t stamp = 0;  // which conversion of which texture
  SourceBounds bounds{};
  int width = 0, height = 0;  // the box
  bool flipX = false, flipY = false;
  float degrees = 0.0f;  // clockwise; 0 for an upright quad, which fills its box
  float quadWidth = 0.0f, quadHeight = 0.0f, centreX = 0.0f, centreY = 0.0f;
  // For an upright quad mostly off the output: the part of the box the copy holds (its offset
  // in the box and its size); a width of 0 is the whole box.
  int partLeft = 0, partTop = 0, partWidth = 0, partHeight = 0;
  bool operator==(const QuadShape&) const = default;
  int copyWidth() const { return partWidth > 0 ? partWidth : width; }
  int copyHeight() const { return partWidth > 0 ? partHeight : height; }
};

struct QuadShapeHash {
  size_t operator()(const QuadShape& s) const;
};

class QuadCopies {
 public:
  // The copy of the quad of `shape` sampled from `image`, made now if it is not kept.
  const PremultipliedImage& Get(const PremultipliedImage& image, const QuadShape& shape);
  // The copy of the quad of `shape` if it is kept (and so drawn in this picture too); null if
  // it has to be made.
  const PremultipliedImage* Find(const QuadShape& shape);
  // Before a big copy of `shape` is made: drops the copies of the same texture region not drawn
  // yet in this picture (the quad's earlier size or place while it glides, grows or turns), so
  // the old and the new copy are not both held. Another quad of that region drawn later in the
  // picture makes its copy again, the same.
  void DropSupersededBy(const QuadShape& shape);
  // Copies at least this big are the ones worth dropping early (a room's picture, the overlay).
  static constexpr size_t kBigCopyPixels = 256 * 1024;
  // Ends a picture: copies not drawn in it are dropped.
  void EndPicture();
  size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }
  // The bytes of pixels held.
  size_t byteCount() const;

 private:
  struct Entry {
    PremultipliedImage copy;
    bool used = false;
  };
  std::unordered_map<QuadShape, Entry, QuadShapeHash> entries_;
};

}  // namespace engine::detail
