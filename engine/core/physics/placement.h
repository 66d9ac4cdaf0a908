// Where a collider's transform is, read as cheaply as a query over many colliders needs.
#pragma once

#include "platform/math.h"
#include "platform/objects/transform.h"

namespace engine::detail {

// The world position and lossy scale of a transform; read in place for a root object, which
// queries meet most, to keep the per-collider cost of a cast low.
inline void PlacementOf(const Transform& t, Vector3& position, Vector3& scale) {
  if (!t.parent()) {
    position = t.localPosition();
    scale = t.localScale();
    return;
  }
  position = t.position();
  scale = t.lossyScale();
}

}  // namespace engine::detail
