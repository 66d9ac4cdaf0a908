// The colliders that queries see: enabled, on active objects, in creation order.
#pragma once

#include "engine/core/physics/creation_ordered_list.h"

namespace engine {
class Collider;
class Collider2D;
}  // namespace engine

namespace engine::detail {

CreationOrderedList<Collider>& EnabledColliders();
CreationOrderedList<Collider2D>& EnabledColliders2D();

}  // namespace engine::detail
