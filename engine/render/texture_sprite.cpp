#include <stdexcept>
#include <utility>

#include "platform/rendering.h"

namespace engine {

Texture2D::Texture2D(int width, int height)
    : Texture2D(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0)) {}

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
  if (width < 0 || height < 0 || pixels_.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    throw std::invalid_argument("Texture2D: the pixels do not match the size");
  }
}

void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != pixels_.size()) throw std::invalid_argument("Texture2D::SetPixels: the pixels do not match the size");
  pixels_ = std::move(rgba);
  ++version_;
}

Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  auto* sprite = new Sprite();  // assets live for the whole run, like loaded resources
  sprite->texture_ = texture;
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return sprite;
}

}  // namespace engine
