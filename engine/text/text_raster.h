// Draws a laid-out caption into straight-alpha RGBA pixels and places the picture in its box.
#pragma once

#include "engine/text/text_layout.h"
#include "engine/text/text_renderer.h"

namespace engine::detail::typeset {

// The picture of `layout` aligned in a box of `box` pixels (origin bottom left), with the
// style's outline under the glyphs. The texture is null when nothing is drawn.
TextImage RasterizeLayout(const TextLayout& layout, const TextStyle& style, Vector2 box);

}  // namespace engine::detail::typeset
