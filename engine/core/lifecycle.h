// The lifecycle walks: waking, enabling, disabling and destroying objects and components.
//
// Order (documented in docs/conventions.md): activation walks the hierarchy parent first and
// each object's components in order (Awake then OnEnable per component); deactivation and
// destruction walk the exact reverse (children first, components last to first). Destruction
// runs OnDisable over the whole dying hierarchy, then OnDestroy, then frees it.
#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace engine {
class GameObject;

namespace detail {
struct SceneData;

class Lifecycle {
 public:
  // A component was attached to an object in a scene: list it, and wake it if the object is
  // active.
  static void Attached(Component* component);
  // Recomputes activeInHierarchy below (and including) `object` and runs the callbacks of
  // whatever changed.
  static void RefreshActive(GameObject* object);
  static void SetEnabled(Behaviour* behaviour, bool enabled);

  static void Destroy(Object* object, float delay);
  static void DestroyImmediate(Object* object);
  static void DontDestroyOnLoad(Object* object);
  static void MoveToScene(GameObject* root, SceneData* scene);
  // Moves a detached hierarchy (a copy, a loaded file's objects) into a scene, as a root or
  // under `parent`, and lists its behaviours. It wakes at the RefreshActive that follows, so
  // that a whole scene can be placed before any of its objects wakes.
  static void Adopt(GameObject* root, SceneData* scene, Transform* parent);
  // Destroys every root of a scene now (scene unload, engine shutdown).
  static void DestroyRoots(SceneData* scene);
  // Phase 12: carries out every destroy that is due.
  static void CarryOutDueDestroys();
  static bool HasPendingDestroys();
  // Keeps a component that left its object until the end of the frame, then frees it.
  static void Retire(std::unique_ptr<Component> component);

  // Runs a callback of `component`; an exception is logged and the frame goes on.
  template <class F>
  static void Guarded(Component* /*component*/, F&& callback) {
    try {
      callback();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }

 private:
  static void Wake(Component* component);
  static void Disable(Behaviour* behaviour);
  static void DestroyObjectNow(GameObject* object);
  static void DestroyComponentNow(Component* component);
  static void MarkDying(GameObject* object);
};

// Pre-order list of an object and its descendants.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out);

}  // namespace detail
}  // namespace engine
