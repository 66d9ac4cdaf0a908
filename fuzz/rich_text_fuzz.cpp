// Feeds arbitrary bytes (broken UTF-8, stray and nested tags, any script) through rich-text
// parsing, layout and drawing. The first bytes pick the style and box; the rest is the caption.
// Nothing may crash, and the picture must stay inside the bounds the renderer promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_renderer.h"

namespace {

constexpr size_t kStyleBytes = 6;

engine::detail::TextStyle StyleFrom(const uint8_t* b) {
  engine::detail::TextStyle style;
  style.fontSize = 1 + b[0] % 64;
  style.alignment = static_cast<engine::TextAnchor>(b[1] % 9);
  style.fontStyle = static_cast<engine::FontStyle>((b[1] / 9) % 4);
  style.richText = (b[2] & 1) != 0;
  style.bestFit = (b[2] & 2) != 0;
  style.wrap = (b[2] & 4) != 0;
  style.truncate = (b[2] & 8) != 0;
  style.outline = (b[2] & 16) != 0;
  style.lineSpacing = static_cast<float>(b[2] >> 5) * 0.5f;
  style.minSize = b[3] % 30;
  style.maxSize = b[3] / 4;
  return style;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kStyleBytes) return 0;
  const engine::detail::TextStyle style = StyleFrom(data);
  const engine::Vector2 box{static_cast<float>(data[4]) * 4.0f, static_cast<float>(data[5]) * 2.0f};
  const std::string_view text(reinterpret_cast<const char*>(data + kStyleBytes),
                              size - kStyleBytes);

  for (const auto& span : engine::detail::typeset::ParseRichText(text, style.richText)) {
    if (span.text.empty() || span.size < 0 || span.size > engine::detail::typeset::kMaxRichTextSize)
      std::abort();
  }
  const auto image = engine::detail::TextRenderer::Render(text, style, box);
  if (!image) std::abort();
  if (!std::isfinite(image->placement.x) || !std::isfinite(image->placement.y)) std::abort();
  if (image->texture) {
    const auto& t = *image->texture;
    const int limit = engine::detail::typeset::kMaxTextPixels;
    if (t.width() <= 0 || t.height() <= 0 || t.width() > limit || t.height() > limit) std::abort();
  }
  return 0;
}
