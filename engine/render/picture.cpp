/*
 * Looks up pixels of a finished picture by screen point and saves the picture as a PNG file
 * through EncodePng.
 */
#include "engine/render/picture.h"

#include <fstream>

#include "engine/render/image_codec.h"
#include "platform/log.h"

namespace engine::detail {

Rgba8 Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Rows are stored from the top while y counts from the bottom: in a picture 3 wide and 4 high,
  // point (1, 0) lies in row 3, at byte (3 * 3 + 1) * 4 = 40.
  const size_t at =
      (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
      4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool Picture::SavePng(const std::string& path) const {
  const std::vector<uint8_t> png = EncodePng(width, height, rgba.data());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (png.empty() || !out.write(reinterpret_cast<const char*>(png.data()),
                                static_cast<std::streamsize>(png.size()))) {
    Debug::LogError("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine::detail
