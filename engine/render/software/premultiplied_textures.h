// The software painter's copies of textures: premultiplied 32-bit pixels, made when a texture
// is first drawn and again when its version changes. Copies not drawn for a while are dropped,
// like the SDL renderer's uploads, so captions that changed do not pile up.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/objects/object.h"

namespace engine {
class Texture2D;
}

namespace engine::detail {

struct PremultipliedImage {
  int width = 0;
  int height = 0;
  bool point = false;            // sampled nearest instead of bilinear
  uint64_t stamp = 0;            // new for every conversion: copies made from it know it
  std::vector<uint32_t> pixels;  // rows from the top
  uint32_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

class PremultipliedTextures {
 public:
  // The copy of `texture` as it is now; null for an empty texture.
  const PremultipliedImage* Get(const Texture2D& texture);
  // Ends a picture: drops the copies unused for the last `kKeepFrames` pictures.
  void EndPicture();
  // Conversions since the cache was made (an unchanged texture is not converted again).
  uint64_t conversionCount() const { return conversions_; }

 private:
  static constexpr uint64_t kKeepFrames = 120;
  struct Entry {
    Ref<Texture2D> owner;  // tells a texture from a later one at the same address
    uint32_t version = 0;
    PremultipliedImage image;
    uint64_t lastUsed = 0;
  };
  void Convert(const Texture2D& texture, Entry& entry);

  std::unordered_map<const Texture2D*, Entry> entries_;
  uint64_t picture_ = 0;
  uint64_t conversions_ = 0;
  inline static uint64_t stamps_ = 0;  // shared by all caches, so stamps never repeat
};

}  // namespace engine::detail
