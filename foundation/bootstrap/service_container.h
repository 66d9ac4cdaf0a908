// The persistent service container: one hidden object "ServiceContainer" that survives every
// scene change, and under it the overlay canvas "ServiceCanvas" for service views. Both are
// made on first use and made again if something destroyed them.
#pragma once

#include "platform/objects.h"

namespace Kedo {

class ServiceContainer {
 public:
  static engine::GameObject* gameObject();
  // The canvas's rectangle transform (sorting order 32766, raycaster, expanding scaler); makes
  // sure an event system exists.
  static engine::RectTransform* canvas();

  template <class T>
  static T* AddComponent() {
    return gameObject()->AddComponent<T>();
  }
  template <class T>
  static T* AddComponentUI() {
    return canvas()->gameObject()->AddComponent<T>();
  }
  // A copy of `prefab` under the container (world position not kept).
  static engine::GameObject* Instantiate(engine::GameObject* prefab);
  // A copy of `prefab` under the canvas with the template's anchored position; first sibling
  // (drawn below every other service view) when `add_beginning`.
  static engine::GameObject* InstantiateUI(engine::GameObject* prefab, bool add_beginning);

  // Whether `object` is the container itself.
  static bool IsContainer(const engine::GameObject* object);

 private:
  static void CheckContainer();
  static void CheckCanvas();
};

}  // namespace Kedo
