// Pictures: textures (RGBA pixels), sprites (a rectangle of a texture with a pivot) and the
// sprite renderer that draws one in the world.
//
//   auto* star = Resources::Load<Sprite>("Sprites/star");        // star.svg or star.png
//   go->AddComponent<SpriteRenderer>()->SetSprite(star);
//
// Pixels live on the CPU side; the backend uploads a texture when it is first drawn and again
// after it changed (`version()`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/resources.h"

namespace engine {

// Straight-alpha RGBA, 8 bits per channel, rows from the top.
class Texture2D : public Object {
 public:
  Texture2D(int width, int height);
  Texture2D(int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes the pixels (same size) and bumps the version.
  void SetPixels(std::vector<uint8_t> rgba);
  uint32_t version() const { return version_; }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint32_t version_ = 1;
};

// A rectangle of a texture (in texture pixels, origin bottom left) with a pivot (0..1 of the
// rectangle) and a pixels-per-unit scale for drawing in the world.
class Sprite : public Object {
 public:
  static Sprite* Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f);

  Texture2D* texture() const { return texture_.get(); }
  const Rect& rect() const { return rect_; }
  const Vector2& pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

 private:
  Sprite() = default;
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
};

// Draws a sprite at its transform, by sorting order, then z (far first).
class SpriteRenderer : public Behaviour {
 public:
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

  void Fields(FieldVisitor& v) override;

 private:
  AssetRef<Sprite> sprite_;
  Ref<Sprite> direct_;
  Color color_ = Color::white();
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
