// Sprites that belong to the resource cache rather than to the run (the loaders make them).
#pragma once

#include <memory>

#include "platform/rendering.h"

namespace engine::detail {

struct SpriteAssets {
  // A sprite owning `texture`, which whoever caches it frees.
  static Sprite* Make(std::unique_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                      float pixelsPerUnit);
};

}  // namespace engine::detail
