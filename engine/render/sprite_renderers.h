// The enabled sprite renderers, in creation order, for the renderer to draw. Main thread only.
#pragma once

#include "engine/core/physics/creation_ordered_list.h"

namespace engine {
class SpriteRenderer;
}

namespace engine::detail {

CreationOrderedList<SpriteRenderer>& EnabledSpriteRenderers();

}  // namespace engine::detail
