#include "engine/render/software/premultiplied_textures.h"

#include "engine/render/software/packed_pixel.h"
#include "platform/rendering.h"

namespace engine::detail {

void PremultipliedTextures::Convert(const Texture2D& texture, Entry& entry) {
  PremultipliedImage& image = entry.image;
  image.width = texture.width();
  image.height = texture.height();
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  const uint8_t* rgba = texture.pixels().data();
  for (uint32_t& pixel : image.pixels) {
    pixel = packed::Premultiply(rgba);
    rgba += 4;
  }
  entry.version = texture.version();
  entry.owner = const_cast<Texture2D*>(&texture);
  ++conversions_;
  image.stamp = ++stamps_;
}

const PremultipliedImage* PremultipliedTextures::Get(const Texture2D& texture) {
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  const size_t expected =
      static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
  if (texture.pixels().size() < expected) return nullptr;
  Entry& entry = entries_[&texture];
  const bool current = entry.owner.get() == &texture && entry.version == texture.version() &&
                       entry.image.width == texture.width() &&
                       entry.image.height == texture.height();
  if (!current) Convert(texture, entry);
  entry.image.point = texture.filterMode() == FilterMode::Point;
  entry.lastUsed = picture_;
  return &entry.image;
}

void PremultipliedTextures::EndPicture() {
  ++picture_;
  if (picture_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& entry = it->second;
    if (entry.owner && picture_ - entry.lastUsed <= kKeepFrames) {
      ++it;
    } else {
      it = entries_.erase(it);
    }
  }
}

}  // namespace engine::detail
