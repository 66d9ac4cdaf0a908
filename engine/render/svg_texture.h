// A texture drawn from an SVG document. Its own pixels are the raster at its natural size (one
// texture pixel per SVG pixel); the renderer asks for sharper or smaller rasters by the scale
// a sprite appears at, and each size is rasterised once and kept. A document whose size its
// root element states plainly (pixels, or a view box) is measured at load and drawn when first
// read, so librsvg and its libraries stay unopened in runs that draw nothing.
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
  // The size librsvg itself gives the document in `file` (what a measured texture must match);
  // false when it has none.
  static bool LibrsvgSize(const std::string& file, int& width, int& height);
  // Whether the document has been opened by librsvg yet.
  bool opened() const { return handle_ != nullptr; }

 protected:
  std::vector<uint8_t> DrawPixels() const override;

 private:
  SvgTexture(RsvgHandle* handle, int width, int height, std::vector<uint8_t> rgba);
  SvgTexture(std::string file, int width, int height);
  // Opens the document of a texture measured at load; false (said once) when librsvg cannot.
  bool Open() const;

  std::string file_;
  mutable RsvgHandle* handle_ = nullptr;
  mutable bool openFailed_ = false;
  std::map<int, std::unique_ptr<Texture2D>> rasters_;  // by half-octave step
};

}  // namespace engine::detail
