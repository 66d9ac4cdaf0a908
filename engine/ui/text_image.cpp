// Text: the caption's picture, asked of the text renderer only when text, style or box changed.
#include <cmath>

#include "engine/text/text_renderer.h"
#include "platform/objects/transform.h"
#include "platform/ui/text.h"

namespace engine {

struct Text::Cache {
  std::string text;
  detail::TextStyle style;
  Vector2 box;
  // The Han glyph forms follow the current language: a change of it draws the caption again.
  std::string cjkLanguage;
  float scale = 1.0f;
  std::shared_ptr<const detail::TextImage> image;
};

Text::Text() { color_ = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }
Text::~Text() = default;

Font* Text::font() const { return Font::GetBuiltin(fontName_); }

std::shared_ptr<const detail::TextImage> Text::image() const {
  auto* rect = dynamic_cast<RectTransform*>(transform());
  if (!rect) return nullptr;
  // Shaped at the screen's pixel size, so that a scaled canvas still gets sharp glyphs.
  const float scale = std::abs(rect->lossyScale().x) > 0.0f ? std::abs(rect->lossyScale().x) : 1.0f;
  detail::TextStyle wanted = style();
  const auto scaled = [scale](int size) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
  };
  wanted.fontSize = scaled(wanted.fontSize);
  wanted.minSize = scaled(wanted.minSize);
  wanted.maxSize = scaled(wanted.maxSize);
  wanted.outlineDistance *= scale;
  const Vector2 box = rect->rect().size() * scale;
  auto& cache = const_cast<std::unique_ptr<Cache>&>(cache_);
  const std::string& cjkLanguage = detail::TextRenderer::cjkLanguage();
  if (cache && cache->image && cache->text == text_ && cache->style == wanted &&
      cache->box == box && cache->cjkLanguage == cjkLanguage)
    return cache->image;
  if (!cache) cache = std::make_unique<Cache>();
  cache->text = text_;
  cache->cjkLanguage = cjkLanguage;
  cache->style = wanted;
  cache->box = box;
  cache->scale = scale;
  cache->image = detail::TextRenderer::Render(text_, wanted, box);
  return cache->image;
}

Vector2 Text::preferredSize() const {
  const auto picture = image();
  if (!picture) return Vector2::zero();
  return picture->preferredSize / (cache_ ? cache_->scale : 1.0f);
}

}  // namespace engine
