// The part of a filled image that shows, for the drawer.
#pragma once

#include <memory>

#include "platform/rendering.h"
#include "platform/ui/graphic.h"

namespace engine::detail {

// Horizontal and vertical fills: the shown part as fractions of the image (x, y, w, h in 0..1,
// origin bottom left).
Rect LinearFillPart(const Image& image);

// Whether the point (u, v), 0..1 across the image from its bottom left, shows under a radial
// fill of `amount`.
bool RadialFillShows(Image::FillMethod method, int origin, bool clockwise, float amount, float u,
                     float v);

// A picture of the sprite's pixels (or of plain white when there is none) with the hidden part
// of a radial fill made transparent.
std::unique_ptr<Texture2D> BakeRadialFill(const Image& image, int width, int height);

}  // namespace engine::detail
