// The enabled canvases, raycasters and event systems, in the order they were enabled.
#pragma once

#include <vector>

namespace engine {
class Canvas;
class BaseRaycaster;
class EventSystem;
class Behaviour;
}  // namespace engine

namespace engine::detail {

struct UiRegistry {
  static std::vector<Canvas*>& canvases();
  static std::vector<BaseRaycaster*>& raycasters();
  static std::vector<EventSystem*>& eventSystems();
  // Enabled layout groups and scroll views: the layout pass walks the canvases only while
  // there is one.
  static std::vector<Behaviour*>& layoutItems();
  // Root canvases (and nested ones that sort on their own) by sorting order, then enable order,
  // into `roots` (cleared first). Callers keep the vector, so a steady frame allocates nothing.
  static void SortedRootCanvases(std::vector<Canvas*>& roots);
};

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  for (T* existing : list) {
    if (existing == item) return;
  }
  list.push_back(item);
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace engine::detail
