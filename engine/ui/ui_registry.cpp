/*
 * Holds the shared lists of interface components that the frame code walks. The lists store plain
 * pointers and own nothing, so a component must remove itself before it goes away, as ScrollRect
 * does in OnDisable.
 */
#include "engine/ui/ui_registry.h"

#include "platform/static_state.h"
#include "platform/ui/canvas.h"

namespace engine::detail {

namespace {
struct Lists {
  std::vector<Canvas*> canvases;
  std::vector<BaseRaycaster*> raycasters;
  std::vector<EventSystem*> eventSystems;
  std::vector<Behaviour*> layoutItems;
};
// Built on first use, so it is ready even when called during static initialization.
Lists& State() {
  static Lists lists;
  return lists;
}
NL_STATIC_RESET([] { State() = Lists(); });
}  // namespace

std::vector<Canvas*>& UiRegistry::canvases() { return State().canvases; }
std::vector<BaseRaycaster*>& UiRegistry::raycasters() { return State().raycasters; }
std::vector<EventSystem*>& UiRegistry::eventSystems() { return State().eventSystems; }
std::vector<Behaviour*>& UiRegistry::layoutItems() { return State().layoutItems; }

void UiRegistry::SortedRootCanvases(std::vector<Canvas*>& roots) {
  roots.clear();
  for (Canvas* canvas : canvases()) {
    // Nested canvases are left out; their root stands for them.
    if (canvas->rootCanvas() == canvas) roots.push_back(canvas);
  }
  // An insertion sort: stable like std::stable_sort, but without its scratch buffer, and a
  // scene has a handful of canvases.
  for (size_t i = 1; i < roots.size(); ++i) {
    Canvas* moving = roots[i];
    size_t j = i;
    // The strict comparison keeps canvases of equal order in registration order.
    for (; j > 0 && moving->sortingOrder() < roots[j - 1]->sortingOrder(); --j)
      roots[j] = roots[j - 1];
    roots[j] = moving;
  }
}

}  // namespace engine::detail
