// Pictures from files and bytes (PNG or JPEG, through the engine's codec), and the cache of
// promoted apps' icons.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rendering.h"

namespace Kedo {

class Texture2DUtils {
 public:
  // A texture of the picture in `data`; none when it is not a PNG or JPEG picture.
  static std::unique_ptr<engine::Texture2D> Create(std::span<const uint8_t> data,
                                                   engine::TextureFormat format);
  // False (no texture) for a missing file or one that does not decode. The format is not used:
  // pictures are always RGBA32.
  static bool TryLoad(const std::string& path, std::unique_ptr<engine::Texture2D>& texture,
                      engine::TextureFormat format = engine::TextureFormat::RGBA32);
  static std::vector<uint8_t> EncodeToPNG(const engine::Texture2D& texture);
  static std::vector<uint8_t> EncodeToJPG(const engine::Texture2D& texture);
  // A sprite over the whole picture, pivot in the middle. A file that does not decode is
  // deleted, so a broken download is fetched again.
  static bool TryLoadSprite(const std::string& path, engine::Sprite*& sprite);
  // The icon of the app `alias` in the icon cache.
  static void CacheLikeIconFor(std::string_view alias, const engine::Texture2D& icon);
  static bool TryLoadIconFor(std::string_view alias, engine::Sprite*& sprite);
};

}  // namespace Kedo
