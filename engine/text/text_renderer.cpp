// [SECTION] state  [SECTION] shaping one request  [SECTION] public entry points
#include "engine/text/text_renderer.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/text/font_library.h"
#include "engine/text/paragraphs.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_cache.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_raster.h"
#include "engine/text/utf8.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

using typeset::Caption;
using typeset::TextCache;
using typeset::TextLayout;

// [SECTION] state
// Bounds of the picture cache: a screen holds a few dozen captions; language switches and
// scrolling lists make more, which age out.
constexpr size_t kCacheEntries = 512;
constexpr size_t kCacheBytes = 64u << 20;

struct RendererState {
  TextCache cache{kCacheEntries, kCacheBytes};
  std::string cjkLanguage = "zh-Hans";
  size_t shaped = 0;
};

RendererState& State() {
  static RendererState state;
  return state;
}

NL_STATIC_RESET([] { State() = RendererState(); });

// [SECTION] shaping one request
float Sane(float extent) { return std::isfinite(extent) && extent > 0.0f ? extent : 0.0f; }

bool HasBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool HasItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }

TextImage Shape(std::string_view text, const TextStyle& style, Vector2 box,
                std::string_view cjkLanguage) {
  // Reported once per caption: the picture is cached, so the line does not repeat every frame.
  if (const size_t bad = typeset::FirstInvalidUtf8(text); bad != std::string_view::npos) {
    Debug::LogWarning("Text: invalid UTF-8 at byte " + std::to_string(bad) +
                      " of a caption; shown as U+FFFD");
  }
  Caption caption =
      typeset::BuildCaption(typeset::ParseRichText(text, style.richText), HasBold(style.fontStyle),
                            HasItalic(style.fontStyle), style.color);
  const TextLayout layout = typeset::LayoutInBox(caption, style, box, cjkLanguage);
  TextImage image = typeset::RasterizeLayout(layout, style, box);
  if (!text.empty()) {
    // The natural size: no wrapping, no shrinking.
    TextStyle natural = style;
    natural.wrap = false;
    natural.bestFit = false;
    const TextLayout unwrapped =
        natural == style
            ? layout
            : typeset::LayoutAtSize(caption, natural, box, style.fontSize, cjkLanguage);
    image.preferredSize = {static_cast<float>(unwrapped.width),
                           static_cast<float>(unwrapped.height)};
  }
  return image;
}

}  // namespace

// [SECTION] public entry points
std::shared_ptr<const TextImage> TextRenderer::Render(std::string_view text, const TextStyle& style,
                                                      Vector2 box) {
  RendererState& state = State();
  box = {Sane(box.x), Sane(box.y)};
  std::string key = typeset::CaptionKey(text, style, box, state.cjkLanguage);
  if (auto hit = state.cache.Find(key)) return hit;
  typeset::FontLibrary::Instance().Trim();  // no font pointers are held between requests
  ++state.shaped;
  auto image = std::make_shared<const TextImage>(Shape(text, style, box, state.cjkLanguage));
  state.cache.Insert(std::move(key), image);
  return image;
}

void TextRenderer::SetCjkLanguage(std::string_view language) {
  std::string& current = State().cjkLanguage;
  if (language == "ja" || language == "ko") {
    current = std::string(language);
  } else if (language == "zh-Hant" || language == "zh-TW" || language == "zh-HK") {
    current = "zh-Hant";
  } else {
    current = "zh-Hans";
  }
}

const std::string& TextRenderer::cjkLanguage() { return State().cjkLanguage; }

size_t TextRenderer::shapedCount() { return State().shaped; }

}  // namespace engine::detail
