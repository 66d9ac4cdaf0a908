// The off-screen software painter: draws quads into a 32-bit RGBA buffer. Textures are kept
// premultiplied; a quad is resampled (bilinear, nearest for point filtering) into a copy of the
// size it is drawn at, kept while it is drawn in every picture, then tinted and blended over the
// output row by row. Integer arithmetic in the pixel loops: the same pixels on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/quad_painter.h"
#include "engine/render/software/packed_pixel.h"
#include "engine/render/software/premultiplied_textures.h"
#include "engine/render/software/quad_copies.h"

namespace engine::detail {

// The picture being drawn: bytes R, G, B, A per pixel, rows from the top. It holds what SDL's
// blending would hold: straight colours where a fill put them, blended results elsewhere.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t* Row(int y) {
    return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
  }
};

class SpanPainter final : public QuadPainter {
 public:
  explicit SpanPainter(PixelBuffer& target);
  void Fill(const SDL_Rect* area, Color color) override;
  void Paint(const ScreenQuad& quad) override;
  void SetClip(const SDL_Rect* clip) override;
  void EndPicture() override;
  void ForgetCopies() override;
  const PremultipliedTextures& textures() const { return textures_; }
  size_t copyCount() const { return copies_.size(); }
  // The bytes of pixels held by the painter's texture copies and resampled copies.
  size_t heldBytes() const { return textures_.byteCount() + copies_.byteCount(); }

  // Where a quad lands, clipped; empty when it misses.
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
  };

 private:
  void BlendSolid(const Box& box, uint32_t premultiplied);
  void PaintUpright(const ScreenQuad& quad, const PremultipliedImage& image,
                    const packed::Tint& tint);
  void PaintTurned(const ScreenQuad& quad, float degrees, const PremultipliedImage& image,
                   const packed::Tint& tint);
  const PremultipliedImage* PixelsOf(const ScreenQuad& quad, PremultipliedTextures::Use use);
  // Blends the kept copy of `shape`, or one made now from the texture's pixels.
  void BlendCopy(const Box& whole, const ScreenQuad& quad, const QuadShape& shape,
                 const packed::Tint& tint);
  // Blends the part of `pixels` (from `originX`, `originY`) that covers `whole` and the clip.
  void BlendImage(const Box& whole, const PremultipliedImage& pixels, int originX, int originY,
                  const packed::Tint& tint);
  Box Clipped(Box box) const;

  PixelBuffer& target_;
  Box clip_;
  PremultipliedTextures textures_;
  QuadCopies copies_;
  PremultipliedImage white_;  // plain quads that turn are a white texel, tinted
};

}  // namespace engine::detail
