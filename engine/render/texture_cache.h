// The backend copies of textures for one SDL renderer: uploaded when first drawn and again when
// the texture's version changes; copies not drawn for a while are dropped, so pictures that
// are gone (a caption that changed) do not pile up.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/objects/object.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Texture2D;
}

namespace engine::detail {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The backend texture of `texture` as it is now; null for an empty texture or on failure.
  SDL_Texture* Get(const Texture2D& texture);
  // A white pixel, for plain quads that have to turn.
  SDL_Texture* White();
  // Ends a picture: drops the copies unused for the last `kKeepFrames` pictures.
  void EndPicture();
  // Uploads since the cache was made (tests check that an unchanged texture is not sent again).
  uint64_t uploadCount() const { return uploads_; }
  size_t size() const { return entries_.size(); }

 private:
  static constexpr uint64_t kKeepFrames = 120;
  struct Entry {
    Ref<Texture2D> owner;  // tells a texture from a later one at the same address
    uint32_t version = 0;
    int width = 0, height = 0;
    SDL_Texture* copy = nullptr;
    uint64_t lastUsed = 0;
  };
  bool Upload(const Texture2D& texture, Entry& entry);

  SDL_Renderer* renderer_;
  std::unordered_map<const Texture2D*, Entry> entries_;
  std::vector<uint8_t> staging_;
  SDL_Texture* white_ = nullptr;
  uint64_t picture_ = 0;
  uint64_t uploads_ = 0;
};

}  // namespace engine::detail
