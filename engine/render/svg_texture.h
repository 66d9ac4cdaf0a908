// A texture drawn from an SVG document. Its own pixels are the raster at its natural size (one
// texture pixel per SVG pixel); the renderer asks for sharper or smaller rasters by the scale
// a sprite appears at. A document whose size its root element states plainly (pixels, or a
// view box) is measured at load, others by librsvg; either way nothing is drawn until the
// pixels are first read, so librsvg and its libraries stay unopened in runs that draw nothing.
//
// Pixels are made when read and may be given back (ReleasePixels) once a painter holds its own
// copy; the next read draws them again, the same pixels. The librsvg document is opened for a
// drawing and closed after it, so a texture on the screen costs its painter's copy only.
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
  // The raster at RasterScaleFor(scale); this texture itself for scale 1. A raster draws its
  // pixels when read, as this texture does, and can give them back the same way.
  const Texture2D* RasterFor(float scale);
  size_t rasterCount() const { return rasters_.size(); }
  // How often the document has been drawn, at any size (each drawing opens it once).
  int drawCount() const { return draws_; }
  // The size librsvg itself gives the document in `file` (what a measured texture must match);
  // false when it has none.
  static bool LibrsvgSize(const std::string& file, int& width, int& height);
  // Whether librsvg holds the document open now (only while it draws).
  bool opened() const { return handle_ != nullptr; }
  // Drawn straight into premultiplied words when the pixels are not held: no straight copy.
  std::vector<uint32_t> PremultipliedPixels() const override;

 protected:
  std::vector<uint8_t> DrawPixels() const override;

 private:
  class Raster;
  SvgTexture(std::string file, int width, int height);
  // The whole document drawn into width x height pixels; empty (said once) when librsvg
  // cannot open it.
  std::vector<uint8_t> DrawAt(int width, int height) const;
  // The same drawing as premultiplied words (bytes R, G, B, A), the values a painter would
  // make of DrawAt's pixels.
  std::vector<uint32_t> DrawPremultipliedAt(int width, int height) const;
  // Opens the document for one drawing; false (said once) when librsvg cannot.
  bool Open() const;
  void Close() const;

  std::string file_;
  mutable RsvgHandle* handle_ = nullptr;
  mutable bool openFailed_ = false;
  mutable int draws_ = 0;
  std::map<int, std::unique_ptr<Texture2D>> rasters_;  // by half-octave step
};

}  // namespace engine::detail
