// Text: the caption's settings and the style handed to the text renderer.
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/text/text_renderer.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"

namespace engine {

// Holds the caption's settings and gathers them into the style that Text::image() scales to screen
// pixels and compares with its cached one. A setting that affects the picture must therefore reach
// style(), or changing it would not draw the caption again.
NL_REGISTER_COMPONENT(Text, "engine");

// Only the name is kept, and font() looks the font up by it; null selects the default name.
void Text::SetFont(Font* font) { fontName_ = font ? font->name() : "Arial.ttf"; }

detail::TextStyle Text::style() const {
  detail::TextStyle s;
  s.font = fontName_;
  s.fontSize = fontSize_;
  s.fontStyle = fontStyle_;
  s.alignment = alignment_;
  s.richText = supportRichText_;
  s.bestFit = resizeTextForBestFit_;
  s.minSize = resizeTextMinSize_;
  s.maxSize = resizeTextMaxSize_;
  s.lineSpacing = lineSpacing_;
  s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
  s.color = Color(color_.r, color_.g, color_.b,
                  1.0f);  // alpha is applied when drawn (fades need no re-shaping)
  if (auto* outline = GetComponent<Outline>(); outline && outline->isActiveAndEnabled()) {
    s.outline = true;
    s.outlineColor = outline->effectColor();
    // The renderer takes one distance, so the larger offset is used regardless of sign: (1, -2)
    // gives 2.
    s.outlineDistance =
        std::max(std::abs(outline->effectDistance().x), std::abs(outline->effectDistance().y));
  }
  return s;
}

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text_);
  v("font", fontName_);
  v("fontSize", fontSize_);
  v("fontStyle", fontStyle_);
  v("alignment", alignment_);
  v("supportRichText", supportRichText_);
  v("resizeTextForBestFit", resizeTextForBestFit_);
  v("resizeTextMinSize", resizeTextMinSize_);
  v("resizeTextMaxSize", resizeTextMaxSize_);
  v("lineSpacing", lineSpacing_);
  v("horizontalOverflow", horizontalOverflow_);
  v("verticalOverflow", verticalOverflow_);
}

}  // namespace engine
