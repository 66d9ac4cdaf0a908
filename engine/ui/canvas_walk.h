// Walks a canvas's objects in drawing order (parents before children, siblings in order),
// skipping inactive branches and nested canvases that sort on their own.
#pragma once

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/ui/canvas.h"

namespace engine::detail {

// `enter(object)` returns whether to go into the object's children; `leave(object)` follows
// after them.
template <class Enter, class Leave>
void WalkObject(GameObject& object, Enter& enter, Leave& leave) {
  if (!object.activeInHierarchy()) return;
  if (!enter(object)) return;
  for (Transform* child : object.transform()->children()) {
    GameObject& childObject = *child->gameObject();
    if (auto* nested = childObject.GetComponent<Canvas>();
        nested && nested->isActiveAndEnabled() && nested->overrideSorting()) {
      continue;
    }
    WalkObject(childObject, enter, leave);
  }
  leave(object);
}

template <class Enter, class Leave>
void WalkCanvas(Canvas& canvas, Enter enter, Leave leave) {
  WalkObject(*canvas.gameObject(), enter, leave);
}

}  // namespace engine::detail
