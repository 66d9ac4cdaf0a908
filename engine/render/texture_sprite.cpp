/*
 * Implements the pixel storage of Texture2D and the making of sprites. Pixels are four bytes each;
 * they are given at construction, replaced by SetPixels or LoadImage, or drawn by DrawNow for a
 * texture made with DrawLater. Replacing them raises version_, by which TextureCache notices that
 * its copy is old. Sprites from Create and CreateOwning belong to a process-wide list, while those
 * from SpriteAssets::Make belong to the caller.
 */
#include <stdexcept>
#include <utility>

#include "engine/render/image_codec.h"
#include "engine/render/software/packed_pixel.h"
#include "engine/render/sprite_assets.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/static_state.h"

namespace engine {

namespace {
size_t ByteCount(int width, int height) {
  // Widened before multiplying: 30000 x 30000 x 4 is 3,600,000,000, too much for an int. A
  // negative side would turn into a huge number, so callers clamp or test the sign first.
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
}  // namespace

// The clamping serves the allocation only. The other constructor still gets the negative side and
// throws invalid_argument.
Texture2D::Texture2D(int width, int height)
    : Texture2D(
          width, height,
          std::vector<uint8_t>(ByteCount(width > 0 ? width : 0, height > 0 ? height : 0), 0)) {}

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
  if (width < 0 || height < 0 || pixels_.size() != ByteCount(width, height)) {
    throw std::invalid_argument("Texture2D: the pixels do not match the size");
  }
}

// Unlike the other constructors, this one turns a negative side into 0 instead of throwing. No
// pixels are allocated yet.
Texture2D::Texture2D(int width, int height, DrawLater)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      drawLater_(true),
      redrawable_(true) {}

std::vector<uint32_t> Texture2D::PremultipliedPixels() const {
  const std::vector<uint8_t>& rgba = pixels();
  std::vector<uint32_t> out(rgba.size() / 4);
  for (size_t i = 0; i < out.size(); ++i) out[i] = detail::packed::Premultiply(&rgba[i * 4]);
  return out;
}

bool Texture2D::ReleasePixels() const {
  // Pixels that came from outside cannot be drawn again, so they are kept; pixels still waiting to
  // be drawn leave nothing to free.
  if (!redrawable_ || drawLater_) return false;
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  // The version stays the same, so a copy already uploaded remains current.
  std::vector<uint8_t>().swap(pixels_);
  drawLater_ = true;
  return true;
}

void Texture2D::DrawNow() const {
  drawLater_ = false;
  pixels_ = DrawPixels();
  // A result of the wrong size becomes all zero bytes, so that readers can count on width * height
  // * 4.
  if (pixels_.size() != ByteCount(width_, height_)) pixels_.assign(ByteCount(width_, height_), 0);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/)
    : Texture2D(width, height) {
  // The format is only recorded; storage stays at four bytes per pixel.
  format_ = format;
}

void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != ByteCount(width_, height_))
    throw std::invalid_argument("Texture2D::SetPixels: the pixels do not match the size");
  drawLater_ = false;
  // Otherwise ReleasePixels could drop the new pixels and DrawNow would bring back the old
  // picture.
  redrawable_ = false;
  pixels_ = std::move(rgba);
  ++version_;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
  std::string error;
  auto image = detail::DecodeImage(bytes, error);
  // A failed decode returns before any member changes, so the earlier picture stays.
  if (!image) {
    Debug::LogWarning("Texture2D.LoadImage: " + error + " (" + std::to_string(bytes.size()) +
                      " bytes)");
    return false;
  }
  // The image decides the size: a 2 x 2 texture that loads a 64 x 32 image becomes 64 x 32.
  width_ = image->width;
  height_ = image->height;
  drawLater_ = false;
  redrawable_ = false;
  pixels_ = std::move(image->rgba);
  ++version_;
  return true;
}

bool Texture2D::LoadImage(std::string_view bytes) {
  return LoadImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  return detail::EncodePng(width_, height_, pixels().data());
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
  return detail::EncodeJpg(width_, height_, pixels().data(), quality);
}

namespace {
// Run-time sprites live until the process state is reset (the end of a run or a test world).
std::vector<std::unique_ptr<Sprite>>& RuntimeSprites() {
  static std::vector<std::unique_ptr<Sprite>> sprites;
  return sprites;
}
// Sprite pointers handed out by Create and CreateOwning dangle once this has run.
NL_STATIC_RESET([] { RuntimeSprites().clear(); });
}  // namespace

Sprite* Sprite::Make(std::unique_ptr<Texture2D> owned, Texture2D* texture, Rect rect, Vector2 pivot,
                     float pixelsPerUnit) {
  auto* sprite = new Sprite();
  sprite->owned_ = std::move(owned);
  sprite->texture_ = texture;
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  // Zero, negative and NaN values all fail the comparison and give 100.
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return sprite;
}

// The sprite only points to the texture, which must therefore outlive its use through the sprite.
Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  Sprite* sprite = Make(nullptr, texture, rect, pivot, pixelsPerUnit);
  RuntimeSprites().emplace_back(sprite);
  return sprite;
}

Sprite* Sprite::CreateOwning(std::unique_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                             float pixelsPerUnit) {
  // Taken before the move, which leaves the unique_ptr null.
  Texture2D* raw = texture.get();
  Sprite* sprite = Make(std::move(texture), raw, rect, pivot, pixelsPerUnit);
  RuntimeSprites().emplace_back(sprite);
  return sprite;
}

namespace detail {
Sprite* SpriteAssets::Make(std::unique_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                           float pixelsPerUnit) {
  // This sprite does not enter RuntimeSprites, so a static reset leaves it alone and the caller
  // has to take ownership.
  Texture2D* raw = texture.get();
  return Sprite::Make(std::move(texture), raw, rect, pivot, pixelsPerUnit);
}
}  // namespace detail

}  // namespace engine
