// A quad painter over pixman, the measuring stick for the engine's own off-screen painter
// (render_bench draws the same picture with both). Same output buffer and premultiplied
// textures; pixman resamples every quad in every picture (bilinear, or nearest for point
// filtering), tints through a solid component-alpha mask and blends with its OVER operator.
#pragma once

#include <pixman.h>

#include <map>
#include <tuple>

#include "engine/render/quad_painter.h"
#include "engine/render/software/premultiplied_textures.h"
#include "engine/render/software/span_painter.h"

namespace bench {

class PixmanPainter final : public engine::detail::QuadPainter {
 public:
  explicit PixmanPainter(engine::detail::PixelBuffer& target);
  ~PixmanPainter() override;
  PixmanPainter(const PixmanPainter&) = delete;
  PixmanPainter& operator=(const PixmanPainter&) = delete;

  void Fill(const SDL_Rect* area, engine::Color color) override;
  void Paint(const engine::detail::ScreenQuad& quad) override;
  void SetClip(const SDL_Rect* clip) override;
  void EndPicture() override;

 private:
  // The pixman image over the texels [left, right) x [top, bottom) of `image`.
  pixman_image_t* Region(const engine::detail::PremultipliedImage& image, int left, int top,
                         int right, int bottom);
  void DropRegions();

  engine::detail::PixelBuffer& target_;
  pixman_image_t* output_;
  engine::detail::PremultipliedTextures textures_;
  engine::detail::PremultipliedImage white_;
  std::map<std::tuple<const engine::detail::PremultipliedImage*, uint64_t, int, int, int, int>,
           pixman_image_t*>
      regions_;
};

}  // namespace bench
