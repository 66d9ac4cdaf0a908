/*
 * Keeps one SDL copy for each Texture2D address and hands it out for drawing. Get compares the
 * entry with the texture, lets Upload convert and send the pixels when they differ, and stamps the
 * entry with the current picture number. EndPicture advances that number and from time to time
 * sweeps out stale entries. The cache must be destroyed before its renderer: SDL frees a
 * renderer's textures along with it, and the destructor would then touch freed ones.
 */
#include "engine/render/texture_cache.h"

#include <SDL2/SDL.h>

#include "platform/log.h"
#include "platform/rendering.h"

namespace engine::detail {

namespace {
constexpr Uint32 kBackendFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.copy);
  if (white_) SDL_DestroyTexture(white_);
}

bool TextureCache::Upload(const Texture2D& texture, Entry& entry) {
  // A static texture cannot be resized, so a new size needs a new SDL texture; a changed version
  // alone reuses the old one.
  if (!entry.copy || entry.width != texture.width() || entry.height != texture.height()) {
    if (entry.copy) SDL_DestroyTexture(entry.copy);
    entry.copy = SDL_CreateTexture(renderer_, kBackendFormat, SDL_TEXTUREACCESS_STATIC,
                                   texture.width(), texture.height());
    if (!entry.copy) {
      Debug::LogError(std::string("Renderer: cannot make a texture of ") +
                      std::to_string(texture.width()) + "x" + std::to_string(texture.height()) +
                      ": " + SDL_GetError());
      return false;
    }
    entry.width = texture.width();
    entry.height = texture.height();
    SDL_SetTextureBlendMode(entry.copy, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(entry.copy, texture.filterMode() == FilterMode::Point
                                          ? SDL_ScaleModeNearest
                                          : SDL_ScaleModeLinear);
  // Our bytes are R, G, B, A; the backend's own 32-bit layout blends several times faster.
  staging_.resize(texture.pixels().size());
  // RGBA32 is defined by byte order, so the source is read correctly on little and big endian
  // machines. Rows have no padding: 3 pixels give a pitch of 12 bytes.
  SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32,
                    texture.pixels().data(), texture.width() * 4, kBackendFormat, staging_.data(),
                    texture.width() * 4);
  SDL_UpdateTexture(entry.copy, nullptr, staging_.data(), texture.width() * 4);
  entry.version = texture.version();
  entry.owner = const_cast<Texture2D*>(&texture);
  ++uploads_;
  return true;
}

SDL_Texture* TextureCache::Get(const Texture2D& texture) {
  // Tested before the lookup, because operator[] would add an entry for the empty texture.
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  Entry& entry = entries_[&texture];
  const bool current =
      entry.copy && entry.owner.get() == &texture && entry.version == texture.version();
  // After a first failed upload the entry has no owner, so a later call tries again and the next
  // sweep removes it.
  if (!current && !Upload(texture, entry)) return nullptr;
  entry.lastUsed = picture_;
  return entry.copy;
}

SDL_Texture* TextureCache::White() {
  if (!white_) {
    white_ = SDL_CreateTexture(renderer_, kBackendFormat, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const uint32_t pixel = 0xffffffffu;
    if (white_) {
      SDL_UpdateTexture(white_, nullptr, &pixel, 4);
      SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
  }
  return white_;
}

void TextureCache::EndPicture() {
  ++picture_;
  // The sweep runs on every 30th picture. A copy last drawn in picture 100 survives at 210 (110
  // pictures old) and goes at 240 (140 pictures old).
  if (picture_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    if (entry.owner && picture_ - entry.lastUsed <= kKeepFrames) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(entry.copy);
    it = entries_.erase(it);
  }
}

}  // namespace engine::detail
