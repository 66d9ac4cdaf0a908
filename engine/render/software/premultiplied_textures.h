// The software painter's copies of textures: premultiplied 32-bit pixels, made when a texture
// is first drawn and again when its version changes. Copies not drawn for a while are dropped,
// so captions that changed do not pile up.
//
// A big picture that is only drawn through a ready resampled copy (a room's background, still
// on the screen) gives its pixels back after the picture that sampled it, keeping its size and
// stamp: the resampled copies stay valid, and the pixels are made again, the same, only if a
// new copy is needed. One that is sampled picture after picture (something that keeps changing
// size) keeps them while that goes on. A smaller picture gives them back once it has been drawn
// only through its copies for a couple of seconds.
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
  uint64_t stamp = 0;            // new for every new picture: copies made from it know it
  std::vector<uint32_t> pixels;  // rows from the top; empty while given back
  uint32_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

class PremultipliedTextures {
 public:
  // What the painter does with the copy it asks for.
  enum class Use {
    kFind,      // looks for a resampled copy made earlier: size, stamp and filter suffice
    kResample,  // makes a resampled copy from the pixels
    kBlend,     // blends the pixels as they are (drawn at their own size) in every picture
  };
  // The copy of `texture` as it is now; null for an empty texture. For kFind the pixels may
  // be absent; otherwise they are there.
  const PremultipliedImage* Get(const Texture2D& texture, Use use = Use::kBlend);
  // After a resampled copy of `texture` was made: a big picture that is not changing gives its
  // pixels back at once, so a new scene's pictures do not all hold theirs at the same time.
  void Resampled(const Texture2D& texture);
  // Ends a picture: gives back the pixels of big pictures not sampled again, and drops the
  // copies unused for the last `kKeepFrames` pictures.
  void EndPicture();
  // Drops every copy.
  void Clear() { entries_.clear(); }
  // Conversions since the cache was made (an unchanged texture is not converted again unless
  // it gave its pixels back).
  uint64_t conversionCount() const { return conversions_; }
  // The bytes of pixels held.
  size_t byteCount() const;

  // Pictures at least this big give their pixels back when no longer sampled (the smaller ones
  // are cheap to keep and are often sampled again: a character's parts, buttons).
  static constexpr size_t kBigPixels = 512 * 1024;

 private:
  static constexpr uint64_t kKeepFrames = 120;
  // A smaller picture not sampled for this many pictures gives its pixels back too.
  static constexpr uint64_t kKeepSmallPixelsFrames = 120;
  // Sampled again within this many pictures, a big picture counts as changing and is kept.
  static constexpr uint64_t kResampleWindow = 60;
  struct Entry {
    Ref<Texture2D> owner;  // tells a texture from a later one at the same address
    uint32_t version = 0;
    PremultipliedImage image;
    uint64_t lastUsed = 0;
    uint64_t lastSampled = 0;
    bool sampledAgain = false;  // sampled in two pictures close together
  };
  // False (the entry untouched) when the texture has fewer pixels than its size says. The
  // stamp stays when `samePicture` (the same version made again after giving it back).
  bool Convert(const Texture2D& texture, Entry& entry, bool samePicture);
  void NoteSampled(Entry& entry, Use use);
  void GiveBackUnsampled();
  bool Changing(const Entry& entry) const;

  std::unordered_map<const Texture2D*, Entry> entries_;
  uint64_t picture_ = 1;
  uint64_t conversions_ = 0;
  inline static uint64_t stamps_ = 0;  // shared by all caches, so stamps never repeat
};

}  // namespace engine::detail
