/*
 * Loads picture files as textures or sprites and keeps icons on disk as PNG. Loading runs from
 * TryLoadIconFor through TryLoadSprite and TryLoad to Create, and each step reports failure by an
 * empty result. Both icon methods take their path from ConstSettings, so an icon saved under an
 * alias is found again under the same alias.
 */
#include "services/pictures/texture2d_utils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "foundation/diagnostics/catched_exception.h"
#include "foundation/settings/const_settings.h"
#include "platform/log.h"

namespace Kedo {

std::unique_ptr<engine::Texture2D> Texture2DUtils::Create(std::span<const uint8_t> data,
                                                          engine::TextureFormat format) {
  auto texture = std::make_unique<engine::Texture2D>(2, 2, format, false);
  // On failure the unique_ptr frees the texture made above.
  if (!texture->LoadImage(data)) return nullptr;
  texture->SetFilterMode(engine::FilterMode::Trilinear);
  return texture;
}

bool Texture2DUtils::TryLoad(const std::string& path, std::unique_ptr<engine::Texture2D>& texture,
                             engine::TextureFormat) {
  texture.reset();
  std::error_code error;
  // The error_code form reports trouble without throwing, which matters because this line is
  // outside the try. A folder is turned down here as well.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  try {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end-of-file, so it is logged
    // below.
    if (!in && !in.eof()) throw std::runtime_error("cannot read " + path);
    texture = Create(bytes, engine::TextureFormat::RGBA32);
  } catch (const std::exception& e) {
    CatchedException::Log("Read texture", e);
    texture.reset();
  }
  return texture != nullptr;
}

std::vector<uint8_t> Texture2DUtils::EncodeToPNG(const engine::Texture2D& texture) {
  return texture.EncodeToPNG();
}

std::vector<uint8_t> Texture2DUtils::EncodeToJPG(const engine::Texture2D& texture) {
  return texture.EncodeToJPG();
}

bool Texture2DUtils::TryLoadSprite(const std::string& path, engine::Sprite*& sprite) {
  sprite = nullptr;
  std::unique_ptr<engine::Texture2D> texture;
  if (TryLoad(path, texture)) {
    // The size is read before the call, because the sprite takes over the texture and leaves this
    // pointer empty.
    const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
    sprite = engine::Sprite::CreateOwning(std::move(texture), whole, {0.5f, 0.5f});
    return true;
  }
  std::error_code error;
  // A missing file is an ordinary miss and ends quietly. One that exists but gave no texture is
  // logged and removed; if the removal fails, that is only logged.
  if (std::filesystem::exists(path, error)) {
    engine::Debug::LogError("Can't read content at " + path);
    std::filesystem::remove(path, error);
    if (error) CatchedException::Log("Delete corrupted cache", std::runtime_error(error.message()));
  }
  return false;
}

// Best effort: without a path nothing is written, and a failure is logged but not reported to the
// caller. An earlier icon is overwritten.
void Texture2DUtils::CacheLikeIconFor(std::string_view alias, const engine::Texture2D& icon) {
  const auto path = ConstSettings::GetStorageIconPath(alias);
  if (!path || path->empty()) return;
  try {
    const std::vector<uint8_t> png = icon.EncodeToPNG();
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) throw std::runtime_error("cannot write " + *path);
  } catch (const std::exception& e) {
    CatchedException::Log("Save Icon.", e);
  }
}

bool Texture2DUtils::TryLoadIconFor(std::string_view alias, engine::Sprite*& sprite) {
  // Cleared here too, because without a path TryLoadSprite never runs to do it.
  sprite = nullptr;
  const auto path = ConstSettings::GetStorageIconPath(alias);
  return path && TryLoadSprite(*path, sprite);
}

}  // namespace Kedo
