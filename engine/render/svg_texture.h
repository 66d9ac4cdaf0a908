// A texture drawn from an SVG document. Its own pixels are the raster at its natural size (one
// texture pixel per SVG pixel); the renderer asks for sharper or smaller rasters by the scale
// a sprite appears at, and each size is rasterised once and kept.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/rendering.h"

typedef struct _RsvgHandle RsvgHandle;

namespace engine::detail {

class SvgTexture final : public Texture2D {
 public:
  // The document in `file`, or null with `error` saying why.
  static std::unique_ptr<SvgTexture> FromFile(const std::string& file, std::string& error);
  ~SvgTexture() override;

  // The scale of the raster used for a sprite drawn at `scale` screen pixels per texture pixel:
  // the next step up of a half octave (..., 0.71, 1, 1.41, 2, ...), within 1/8 .. 8.
  static float RasterScaleFor(float scale);
  // The raster at RasterScaleFor(scale); this texture itself for scale 1.
  const Texture2D* RasterFor(float scale);
  size_t rasterCount() const { return rasters_.size(); }

 private:
  SvgTexture(RsvgHandle* handle, int width, int height, std::vector<uint8_t> rgba);

  RsvgHandle* handle_;
  std::map<int, std::unique_ptr<Texture2D>> rasters_;  // by half-octave step
};

}  // namespace engine::detail
