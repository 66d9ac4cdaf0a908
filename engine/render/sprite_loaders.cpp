// Sprite and texture assets from the resources folder. A sprite covers its whole picture, pivot
// in the centre, 100 pixels per world unit (an SVG's pixels are its width and height, or its
// view box when it has none).
#include <memory>

#include "engine/core/assets/file_text.h"
#include "engine/render/sprite_assets.h"
#include "engine/render/svg_texture.h"
#include "platform/log.h"
#include "platform/rendering.h"

namespace engine {
namespace {

constexpr float kPixelsPerUnit = 100.0f;

std::unique_ptr<Texture2D> LoadPicture(const std::string& file) {
  const auto bytes = detail::ReadFileText(file);
  if (!bytes) {
    Debug::LogError(file + ": cannot read the picture");
    return nullptr;
  }
  auto texture = std::make_unique<Texture2D>(2, 2);
  if (!texture->LoadImage(std::string_view(*bytes))) {
    Debug::LogError(file + ": not a picture we can read (PNG or JPEG)");
    return nullptr;
  }
  return texture;
}

// Success means only that the document has a usable size. The texture draws itself when its pixels
// are first read, so a drawing failure is logged then, not here.
std::unique_ptr<Texture2D> LoadSvg(const std::string& file) {
  std::string error;
  auto texture = detail::SvgTexture::FromFile(file, error);
  if (!texture) Debug::LogError(file + ": cannot read the SVG document: " + error);
  return texture;
}

// A null texture gives a null sprite without a second message, because the loading function has
// already logged the reason.
Object* MakeSprite(std::unique_ptr<Texture2D> texture, const std::string& name) {
  if (!texture) return nullptr;
  // Measured while `texture` still owns the picture, since the move below empties it. A 200 x 50
  // picture becomes a sprite of 2 x 0.5 world units.
  const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                   static_cast<float>(texture->height()));
  texture->SetName(name);
  Sprite* sprite =
      detail::SpriteAssets::Make(std::move(texture), whole, Vector2(0.5f, 0.5f), kPixelsPerUnit);
  sprite->SetName(name);
  return sprite;
}

// The length check keeps `size() - 4` from wrapping on short names. The match is case-sensitive,
// so "a.SVG" goes to LoadPicture.
bool IsSvg(const std::string& file) {
  return file.size() >= 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

// Initialising this constant is what registers both loaders, during static initialisation; its
// value carries no information.
const bool registered = [] {
  Resources::RegisterLoader(typeid(Sprite), {".svg", ".png", ".jpg"},
                            [](const std::string& file, const std::string& name) {
                              return MakeSprite(IsSvg(file) ? LoadSvg(file) : LoadPicture(file),
                                                name);
                            });
  Resources::RegisterLoader(typeid(Texture2D), {".png", ".jpg", ".svg"},
                            [](const std::string& file, const std::string& name) -> Object* {
                              auto texture = IsSvg(file) ? LoadSvg(file) : LoadPicture(file);
                              if (texture) texture->SetName(name);
                              // Ownership passes to the caller as a raw pointer; after a failed
                              // load this is null.
                              return texture.release();
                            });
  return true;
}();

}  // namespace
}  // namespace engine
