#include "engine/ui/ui_registry.h"

#include <algorithm>

#include "platform/static_state.h"
#include "platform/ui/canvas.h"

namespace engine::detail {

namespace {
struct Lists {
  std::vector<Canvas*> canvases;
  std::vector<BaseRaycaster*> raycasters;
  std::vector<EventSystem*> eventSystems;
};
Lists& State() {
  static Lists lists;
  return lists;
}
NL_STATIC_RESET([] { State() = Lists(); });
}  // namespace

std::vector<Canvas*>& UiRegistry::canvases() { return State().canvases; }
std::vector<BaseRaycaster*>& UiRegistry::raycasters() { return State().raycasters; }
std::vector<EventSystem*>& UiRegistry::eventSystems() { return State().eventSystems; }

std::vector<Canvas*> UiRegistry::SortedRootCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : canvases()) {
    if (canvas->rootCanvas() == canvas) roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  return roots;
}

}  // namespace engine::detail
