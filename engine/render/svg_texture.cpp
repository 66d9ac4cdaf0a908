#include "engine/render/svg_texture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "engine/render/software/packed_pixel.h"
#include "platform/log.h"

namespace engine::detail {

namespace {

constexpr int kMinStep = -6;  // 1/8
constexpr int kMaxStep = 6;   // 8
constexpr int kMaxRasterSide = 4096;

int StepFor(float scale) {
  if (!(scale > 0.0f)) return 0;
  const int step = static_cast<int>(std::ceil(2.0 * std::log2(static_cast<double>(scale)) - 1e-4));
  return std::clamp(step, kMinStep, kMaxStep);
}

float ScaleOfStep(int step) { return static_cast<float>(std::exp2(step * 0.5)); }

// One of cairo's premultiplied native-endian ARGB words as straight R, G, B, A bytes.
void StraightPixel(uint32_t argb, uint8_t* px) {
  const uint32_t a = argb >> 24;
  px[3] = static_cast<uint8_t>(a);
  if (a == 0) {
    px[0] = px[1] = px[2] = 0;
    return;
  }
  const uint32_t channels[3] = {(argb >> 16) & 0xffu, (argb >> 8) & 0xffu, argb & 0xffu};
  for (int c = 0; c < 3; ++c)
    px[c] = static_cast<uint8_t>(std::min(255u, (channels[c] * 255u + a / 2) / a));
}

// Cairo keeps premultiplied alpha in native-endian 32-bit words; textures are straight RGBA.
std::vector<uint8_t> StraightRgba(cairo_surface_t* surface, int width, int height) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    uint8_t* target = out.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (int x = 0; x < width; ++x) StraightPixel(row[x], target + static_cast<size_t>(x) * 4);
  }
  return out;
}

// The whole document drawn into width x height pixels.
std::vector<uint8_t> Rasterise(RsvgHandle* handle, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
  rsvg_handle_render_document(handle, cr, &viewport, nullptr);
  cairo_surface_flush(surface);
  std::vector<uint8_t> rgba = StraightRgba(surface, width, height);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return rgba;
}

// The whole document drawn by cairo straight into the words it is returned in (cairo's
// premultiplied native-endian ARGB), then turned in place into what a painter makes of the
// straight pixels Rasterise gives: the same values, without a second picture in memory.
std::vector<uint32_t> RasterisePremultiplied(RsvgHandle* handle, int width, int height) {
  std::vector<uint32_t> words(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(words.data()),
                                          CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
  rsvg_handle_render_document(handle, cr, &viewport, nullptr);
  cairo_surface_flush(surface);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  for (uint32_t& word : words) {
    uint8_t px[4];
    StraightPixel(word, px);
    word = packed::Premultiply(px);
  }
  return words;
}

// The document's natural size in pixels: its width and height, else its view box.
bool NaturalSize(RsvgHandle* handle, double& width, double& height) {
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0)
    return true;
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength w{}, h{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox,
                                       &viewBox);
  if (!hasViewBox || viewBox.width <= 0 || viewBox.height <= 0) return false;
  width = viewBox.width;
  height = viewBox.height;
  return true;
}

// A length of the root element in plain pixels ("120", "120.5", "120px"); false for any other
// unit or form, which librsvg is left to read.
bool PlainPixels(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  if (end == text || !(value > 0) || !std::isfinite(value)) return false;
  const std::string_view rest(end);
  return rest.empty() || rest == "px";
}

// The natural size as librsvg gives it, read from the root element when it says it plainly:
// width and height in pixels, or neither of them and a view box.
bool StatedSize(const std::string& file, double& width, double& height) {
  pugi::xml_document document;
  if (!document.load_file(file.c_str(), pugi::parse_minimal)) return false;
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "svg") return false;
  const pugi::xml_attribute w = root.attribute("width");
  const pugi::xml_attribute h = root.attribute("height");
  if (w && h) return PlainPixels(w.value(), width) && PlainPixels(h.value(), height);
  if (w || h) return false;
  const pugi::xml_attribute box = root.attribute("viewBox");
  double x = 0, y = 0;
  const char* at = box.value();
  char* end = nullptr;
  double* parts[] = {&x, &y, &width, &height};
  for (double* part : parts) {
    while (*at == ' ' || *at == ',') ++at;
    *part = std::strtod(at, &end);
    if (end == at) return false;
    at = end;
  }
  return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}

int PixelsOf(double length) { return std::max(1, static_cast<int>(std::ceil(length - 1e-3))); }

}  // namespace

// A raster of the document at another scale: drawn when read, like the document's own pixels.
class SvgTexture::Raster final : public Texture2D {
 public:
  Raster(const SvgTexture& document, int width, int height)
      : Texture2D(width, height, DrawLater{}), document_(document) {}

 protected:
  std::vector<uint8_t> DrawPixels() const override { return document_.DrawAt(width(), height()); }

 public:
  std::vector<uint32_t> PremultipliedPixels() const override {
    if (holdsPixels()) return Texture2D::PremultipliedPixels();
    return document_.DrawPremultipliedAt(width(), height());
  }

 private:
  const SvgTexture& document_;  // owns this raster
};

SvgTexture::SvgTexture(std::string file, int width, int height)
    : Texture2D(width, height, DrawLater{}), file_(std::move(file)) {}

SvgTexture::~SvgTexture() {
  if (handle_) g_object_unref(handle_);
}

bool SvgTexture::Open() const {
  if (openFailed_) return false;
  GError* gerror = nullptr;
  handle_ = rsvg_handle_new_from_file(file_.c_str(), &gerror);
  if (!handle_) {
    openFailed_ = true;
    Debug::LogError(file_ + ": cannot draw the SVG document: " +
                    (gerror ? std::string(gerror->message) : std::string("unreadable")));
    if (gerror) g_error_free(gerror);
    return false;
  }
  ++draws_;
  return true;
}

// The parsed document is larger than most of its rasters; it is read again for the next one.
void SvgTexture::Close() const {
  g_object_unref(handle_);
  handle_ = nullptr;
}

std::vector<uint8_t> SvgTexture::DrawAt(int width, int height) const {
  if (!Open()) return {};
  std::vector<uint8_t> rgba = Rasterise(handle_, width, height);
  Close();
  return rgba;
}

std::vector<uint32_t> SvgTexture::DrawPremultipliedAt(int width, int height) const {
  if (!Open()) return {};
  std::vector<uint32_t> words = RasterisePremultiplied(handle_, width, height);
  Close();
  return words;
}

std::vector<uint32_t> SvgTexture::PremultipliedPixels() const {
  if (holdsPixels()) return Texture2D::PremultipliedPixels();
  return DrawPremultipliedAt(width(), height());
}

std::vector<uint8_t> SvgTexture::DrawPixels() const { return DrawAt(width(), height()); }

std::unique_ptr<SvgTexture> SvgTexture::FromFile(const std::string& file, std::string& error) {
  double width = 0, height = 0;
  if (!StatedSize(file, width, height)) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
    if (!handle) {
      error = gerror ? gerror->message : "unreadable";
      if (gerror) g_error_free(gerror);
      return nullptr;
    }
    const bool sized = NaturalSize(handle, width, height);
    g_object_unref(handle);
    if (!sized) width = height = 0;
  }
  if (!(width > 0 && height > 0) || width > kMaxRasterSide || height > kMaxRasterSide) {
    error = "the document has no usable size (width and height, or a view box, up to 4096)";
    return nullptr;
  }
  return std::unique_ptr<SvgTexture>(new SvgTexture(file, PixelsOf(width), PixelsOf(height)));
}

bool SvgTexture::LibrsvgSize(const std::string& file, int& width, int& height) {
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), nullptr);
  if (!handle) return false;
  double w = 0, h = 0;
  const bool sized = NaturalSize(handle, w, h);
  g_object_unref(handle);
  width = PixelsOf(w);
  height = PixelsOf(h);
  return sized;
}

float SvgTexture::RasterScaleFor(float scale) { return ScaleOfStep(StepFor(scale)); }

const Texture2D* SvgTexture::RasterFor(float scale) {
  int step = StepFor(scale);
  // Never larger than the biggest raster we make.
  while (step > 0 && std::max(width(), height()) * ScaleOfStep(step) > kMaxRasterSide) --step;
  if (step == 0 || openFailed_) return this;
  auto& raster = rasters_[step];
  if (!raster) {
    const float s = ScaleOfStep(step);
    const int w = std::max(1, static_cast<int>(std::lround(width() * s)));
    const int h = std::max(1, static_cast<int>(std::lround(height() * s)));
    raster = std::make_unique<Raster>(*this, w, h);
  }
  return raster.get();
}

}  // namespace engine::detail
