// Pictures: textures (RGBA pixels), sprites (a rectangle of a texture with a pivot) and the
// sprite renderer that draws one in the world.
//
//   auto* star = Resources::Load<Sprite>("Sprites/star");        // star.svg or star.png
//   go->AddComponent<SpriteRenderer>()->SetSprite(star);
//
//   auto* photo = new Texture2D(2, 2);
//   if (photo->LoadImage(bytes)) file.Write(photo->EncodeToPNG());  // PNG or JPEG in, PNG out
//
// Pixels live on the CPU side; the backend uploads a texture when it is first drawn and again
// after it changed (`version()`). Sprites from SVG files are drawn from a raster of the size
// they appear at on screen (made once per size); their texture's pixels are the raster at
// 100 pixels per world unit.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/objects/enum_names.h"
#include "platform/resources.h"

namespace engine {

namespace detail {
struct SpriteAssets;
}

// The pixel layouts a texture may be asked for; pixels are always held as RGBA32.
enum class TextureFormat { RGBA32, ARGB32, RGB24 };
enum class FilterMode { Point, Bilinear, Trilinear };

// Straight-alpha RGBA, 8 bits per channel, rows from the top.
class Texture2D : public Object {
 public:
  Texture2D(int width, int height);
  Texture2D(int width, int height, std::vector<uint8_t> rgba);
  // As a run-time texture is made: its format and mip chain are noted (we keep no mipmaps).
  Texture2D(int width, int height, TextureFormat format, bool mipChain);

  int width() const { return width_; }
  int height() const { return height_; }
  // The first read of a texture drawn on first use (an SVG document) draws it.
  const std::vector<uint8_t>& pixels() const {
    if (drawLater_) DrawNow();
    return pixels_;
  }
  // Changes the pixels (same size) and bumps the version.
  void SetPixels(std::vector<uint8_t> rgba);
  uint32_t version() const { return version_; }
  TextureFormat format() const { return format_; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  // Gives the pixels of a texture that draws its own (an SVG document) back; the next read
  // draws them again, the same pixels, and the version stays. Painters call it once they hold
  // a copy. False, and nothing changes, for a texture whose pixels were set or loaded.
  bool ReleasePixels() const;
  // Whether the pixels are held now (a released or not yet drawn texture holds none).
  bool holdsPixels() const { return !drawLater_; }
  // The pixels premultiplied by alpha, one 32-bit word each (bytes R, G, B, A), as painters
  // keep them. A texture that draws its own makes them without keeping a straight copy.
  virtual std::vector<uint32_t> PremultipliedPixels() const;

  // Replaces size and pixels with the PNG or JPEG picture in `bytes`. Anything else leaves the
  // texture as it was, logs why and returns false.
  bool LoadImage(std::span<const uint8_t> bytes);
  bool LoadImage(std::string_view bytes);
  // The pixels as a PNG file (alpha kept) or a JPEG file (alpha dropped, quality 1..100).
  std::vector<uint8_t> EncodeToPNG() const;
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

 protected:
  // A texture of a known size whose pixels are made by DrawPixels when first read, so that a
  // run that never draws (headless without pictures) never rasterises its pictures.
  struct DrawLater {};
  Texture2D(int width, int height, DrawLater);
  // The width x height RGBA pixels; anything of another size reads as transparent.
  virtual std::vector<uint8_t> DrawPixels() const { return {}; }

 private:
  void DrawNow() const;

  int width_;
  int height_;
  mutable bool drawLater_ = false;
  bool redrawable_ = false;  // made by DrawPixels, which gives the same pixels every time
  mutable std::vector<uint8_t> pixels_;
  uint32_t version_ = 1;
  TextureFormat format_ = TextureFormat::RGBA32;
  FilterMode filterMode_ = FilterMode::Bilinear;
};

// A rectangle of a texture (in texture pixels, origin bottom left) with a pivot (0..1 of the
// rectangle) and a pixels-per-unit scale for drawing in the world.
class Sprite : public Object {
 public:
  // A sprite made at run time; the engine keeps it until the run (or test world) ends.
  static Sprite* Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f);
  // The same, owning the texture: it goes when the sprite goes.
  static Sprite* CreateOwning(std::unique_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                              float pixelsPerUnit = 100.0f);

  Texture2D* texture() const { return texture_.get(); }
  const Rect& rect() const { return rect_; }
  const Vector2& pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

 private:
  friend struct detail::SpriteAssets;
  Sprite() = default;
  // Not kept by the engine: loaded assets belong to the resource cache.
  static Sprite* Make(std::unique_ptr<Texture2D> owned, Texture2D* texture, Rect rect,
                      Vector2 pivot, float pixelsPerUnit);
  std::unique_ptr<Texture2D> owned_;
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
};

// Draws a sprite at its transform, by sorting order, then z (far first). Rotation, scale (a
// negative one mirrors) and flips are honoured; the z scale plays no part, so an object
// flattened to zero on z still draws.
class SpriteRenderer : public Behaviour {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  Sprite* sprite() const { return direct_ ? direct_.get() : sprite_.get(); }
  void SetSprite(Sprite* sprite);
  const Color& color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  // Tells creation order apart for equal sorting order and depth.
  uint64_t creationOrder() const { return creationOrder_; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  AssetRef<Sprite> sprite_;
  Ref<Sprite> direct_;
  Color color_ = Color::white();
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  uint64_t creationOrder_;
};

}  // namespace engine

NL_ENUM_NAMES(engine::TextureFormat, RGBA32, ARGB32, RGB24);
NL_ENUM_NAMES(engine::FilterMode, Point, Bilinear, Trilinear);
