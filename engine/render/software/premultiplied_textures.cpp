#include "engine/render/software/premultiplied_textures.h"

#include "platform/rendering.h"

namespace engine::detail {

bool PremultipliedTextures::Convert(const Texture2D& texture, Entry& entry, bool samePicture) {
  const size_t count = static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height());
  std::vector<uint32_t> pixels = texture.PremultipliedPixels();
  if (pixels.size() < count) return false;
  PremultipliedImage& image = entry.image;
  image.width = texture.width();
  image.height = texture.height();
  image.pixels = std::move(pixels);
  entry.version = texture.version();
  entry.owner = const_cast<Texture2D*>(&texture);
  ++conversions_;
  if (!samePicture) image.stamp = ++stamps_;
  // A texture that can draw its pixels again (an SVG picture) need not keep them beside ours.
  texture.ReleasePixels();
  return true;
}

// Pixels blended as they are are needed in every picture that shows them; resampled ones again
// only when they were resampled twice close together.
void PremultipliedTextures::NoteSampled(Entry& entry, Use use) {
  if (entry.lastSampled != picture_) {
    entry.sampledAgain = entry.lastSampled != 0 && picture_ - entry.lastSampled <= kResampleWindow;
    entry.lastSampled = picture_;
  }
  if (use == Use::kBlend) entry.sampledAgain = true;
}

const PremultipliedImage* PremultipliedTextures::Get(const Texture2D& texture, Use use) {
  const bool withPixels = use != Use::kFind;
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  auto found = entries_.find(&texture);
  const bool current = found != entries_.end() && found->second.owner.get() == &texture &&
                       found->second.version == texture.version() &&
                       found->second.image.width == texture.width() &&
                       found->second.image.height == texture.height();
  if (!current) {
    if (found == entries_.end()) found = entries_.try_emplace(&texture).first;
    found->second = Entry();
    if (!Convert(texture, found->second, false)) {
      entries_.erase(found);
      return nullptr;
    }
  } else if (withPixels && found->second.image.pixels.empty()) {
    if (!Convert(texture, found->second, true)) return nullptr;
  }
  Entry& entry = found->second;
  entry.image.point = texture.filterMode() == FilterMode::Point;
  entry.lastUsed = picture_;
  if (withPixels) NoteSampled(entry, use);
  return &entry.image;
}

size_t PremultipliedTextures::byteCount() const {
  size_t bytes = 0;
  for (const auto& [key, entry] : entries_) bytes += entry.image.pixels.size() * 4;
  return bytes;
}

bool PremultipliedTextures::Changing(const Entry& entry) const {
  return entry.sampledAgain && picture_ - entry.lastSampled <= kResampleWindow;
}

void PremultipliedTextures::Resampled(const Texture2D& texture) {
  const auto found = entries_.find(&texture);
  if (found == entries_.end()) return;
  Entry& entry = found->second;
  if (entry.image.pixels.size() >= kBigPixels && !Changing(entry))
    std::vector<uint32_t>().swap(entry.image.pixels);
}

// A big picture keeps its pixels while it is being sampled picture after picture; sampled once
// (its copy made) or not for a while, it gives them back. A smaller one keeps them longer
// (a character's parts are resampled again and again as they move), but not while it is only
// drawn through copies made long ago.
void PremultipliedTextures::GiveBackUnsampled() {
  for (auto& [key, entry] : entries_) {
    PremultipliedImage& image = entry.image;
    if (image.pixels.empty()) continue;
    const bool unsampled = image.pixels.size() >= kBigPixels
                               ? !Changing(entry)
                               : picture_ - entry.lastSampled > kKeepSmallPixelsFrames;
    if (unsampled) std::vector<uint32_t>().swap(image.pixels);
  }
}

void PremultipliedTextures::EndPicture() {
  GiveBackUnsampled();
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
