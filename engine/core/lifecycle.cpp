/*
 * Moves objects and components through waking, enabling, disabling and freeing. Attached,
 * RefreshActive and SetEnabled lead to Wake or Disable, whose per-component flags keep callbacks
 * paired and unrepeated. Destroy only marks and queues; CarryOutDueDestroys later empties the
 * queues through DestroyImmediate, which can also be called directly. Callbacks may re-enter this
 * code at nearly any point, so flags are set before a callback runs and state is checked again
 * after it.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>

#include "engine/core/frame_lists.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_registry.h"
#include "platform/objects/game_object.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace engine::detail {

namespace {
struct DelayedDestroy {
  Ref<Object> object;
  double due;  // scaled time
};

// Destroys that are due at the end of this frame, and those that wait for their delay.
std::vector<Ref<Object>> due;
// The batch being carried out, kept apart from `due` so that a destroy requested by a callback
// does not grow the list under iteration.
std::vector<Ref<Object>> carrying;
std::vector<DelayedDestroy> delayed;
std::vector<std::unique_ptr<Component>> retired;

NL_STATIC_RESET([] {
  retired.clear();
  due.clear();
  carrying.clear();
  delayed.clear();
});
}  // namespace

// Parents come before their descendants, so walking the result backwards visits children first;
// DestroyObjectNow depends on that.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* child : root->transform()->children()) CollectSubtree(child->gameObject(), out);
}

void Lifecycle::Attached(Component* component) {
  // Behaviours of a detached object are registered later, by Adopt.
  if (component->gameObject()->isDetached()) return;
  if (auto* b = dynamic_cast<Behaviour*>(component)) FrameLists::Register(b);
  if (component->gameObject()->activeInHierarchy()) Wake(component);
}

// May be called repeatedly: `awoken_` limits Awake to once per component, `activeAndEnabled_`
// limits OnEnable to once per activation. Awake runs even for a disabled behaviour, because
// `enabled_` is tested only afterwards.
void Lifecycle::Wake(Component* component) {
  GameObject* object = component->gameObject();
  if (component->dying_ || !object->activeInHierarchy()) return;
  auto* behaviour = component->type().isBehaviour ? static_cast<Behaviour*>(component) : nullptr;
  if (!component->awoken_) {
    component->awoken_ = true;
    if (behaviour) Guarded(behaviour, [behaviour] { behaviour->Awake(); });
  }
  // Awake may have disabled, deactivated or destroyed it.
  if (!behaviour || !behaviour->enabled_ || behaviour->activeAndEnabled_ || behaviour->dying_ ||
      !object->activeInHierarchy()) {
    return;
  }
  // Set before the callback, so a behaviour that disables itself in OnEnable gets its OnDisable
  // and is then not queued for Start.
  behaviour->activeAndEnabled_ = true;
  Guarded(behaviour, [behaviour] { behaviour->OnEnable(); });
  if (behaviour->activeAndEnabled_) FrameLists::QueueStart(behaviour);
}

void Lifecycle::Disable(Behaviour* behaviour) {
  if (!behaviour->activeAndEnabled_) return;
  behaviour->activeAndEnabled_ = false;
  Guarded(behaviour, [behaviour] { behaviour->OnDisable(); });
}

void Lifecycle::RefreshActive(GameObject* object) {
  const Transform* parent = object->transform()->parent();
  // A root counts as having an active parent unless it is detached.
  const bool parentActive =
      parent ? parent->gameObject()->activeInHierarchy() : !object->isDetached();

  // Which objects change, in pre-order; they all change the same way.
  std::vector<GameObject*> changed;
  struct Walk {
    static void Run(GameObject* o, bool parentOn, std::vector<GameObject*>& out) {
      const bool on = parentOn && o->activeSelf();
      // An unchanged object ends the walk, since nothing below it can change either. Switching off
      // a root with an active child A and a self-inactive child B lists the root and A; B was
      // already off.
      if (on == o->activeInHierarchy()) return;
      out.push_back(o);
      for (Transform* child : o->transform()->children()) Run(child->gameObject(), on, out);
    }
  };
  Walk::Run(object, parentActive, changed);
  if (changed.empty()) return;

  const bool activating = !changed.front()->activeInHierarchy();
  // All flags flip before the first callback, so callbacks see the whole hierarchy in its new
  // state.
  for (GameObject* o : changed) o->activeInHierarchy_ = activating;

  if (activating) {
    for (GameObject* o : changed) {
      // Indexed, with the size read each time, because Awake may add components and invalidate
      // iterators. Meeting one that already woke is harmless, as Wake then does nothing.
      for (size_t i = 0; i < o->components_.size(); ++i) Wake(o->components_[i].get());
    }
    return;
  }
  for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
    GameObject* o = *it;
    for (size_t i = o->components_.size(); i-- > 0;) {
      // OnDisable may have removed components, leaving the index past the end.
      if (i >= o->components_.size()) continue;
      Component* c = o->components_[i].get();
      if (!c->type().isBehaviour) continue;
      auto* b = static_cast<Behaviour*>(c);
      Disable(b);
      // Deactivating the object stops routines; SetEnabled(false) makes no such call, and pending
      // invokes are cancelled only on destruction.
      RoutineScheduler::StopAllOf(b);
    }
  }
}

void Lifecycle::SetEnabled(Behaviour* behaviour, bool enabled) {
  if (behaviour->enabled_ == enabled) return;
  behaviour->enabled_ = enabled;
  // On an inactive object only the setting is stored; Wake reads it when the object becomes
  // active.
  if (!behaviour->gameObject()->activeInHierarchy() || behaviour->dying_) return;
  if (enabled) {
    Wake(behaviour);
  } else {
    Disable(behaviour);
  }
}

// ---- Destroying ------------------------------------------------------------------------------

void Lifecycle::MarkDying(GameObject* object) {
  object->dying_ = true;
  for (auto& c : object->components_) c->dying_ = true;
  for (Transform* child : object->transform()->children()) MarkDying(child->gameObject());
}

void Lifecycle::Destroy(Object* object, float delay) {
  if (!IsAlive(object)) return;
  if (auto* component = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(component)) {
      Debug::LogError(
          "Destroying the transform component is not allowed; destroy its game object instead.");
      return;
    }
    if (component->dying_) return;
  } else if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->dying_) return;
  }
  if (delay > 0.0f) {
    // Not marked dying yet, so it lives normally until due and can still be destroyed sooner. At
    // time 12.0 a delay of 1.5 gives 13.5.
    delayed.push_back({Ref<Object>(object), TimeState::Get().time + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    MarkDying(go);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    component->dying_ = true;
  }
  due.push_back(Ref<Object>(object));
}

bool Lifecycle::HasPendingDestroys() { return !due.empty() || !delayed.empty(); }

void Lifecycle::Retire(std::unique_ptr<Component> component) {
  retired.push_back(std::move(component));
}

void Lifecycle::CarryOutDueDestroys() {
  if (!delayed.empty()) {
    const double now = TimeState::Get().time;
    std::erase_if(delayed, [now](DelayedDestroy& d) {
      if (!d.object) return true;
      // The small slack absorbs rounding: 13.4999999999 already counts as 13.5. The zero delay
      // below appends to `due`, never to `delayed`, so the list being erased from is not modified,
      // and the object goes in this same call.
      if (now + 1e-9 < d.due) return false;
      Destroy(d.object.get(), 0.0f);
      return true;
    });
  }
  // OnDestroy may destroy more; keep going until nothing is due.
  while (!due.empty()) {
    carrying.swap(due);
    for (auto& ref : carrying) {
      // An earlier entry of the batch may have taken this object with it, such as a parent its
      // child.
      if (Object* o = ref.get()) DestroyImmediate(o);
    }
    carrying.clear();
  }
  // Last, so components retired by the callbacks above are released as well.
  retired.clear();
}

void Lifecycle::DestroyImmediate(Object* object) {
  if (!IsAlive(object)) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(go);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(component)) {
      Debug::LogError(
          "Destroying the transform component is not allowed; destroy its game object instead.");
      return;
    }
    DestroyComponentNow(component);
  } else {
    delete object;  // assets and other plain objects
  }
}

void Lifecycle::DestroyObjectNow(GameObject* root) {
  // `dying_` cannot serve as this guard, since Destroy sets it long before the teardown starts.
  if (root->destroyScheduled_) return;  // already being torn down
  std::vector<GameObject*> nodes;
  CollectSubtree(root, nodes);
  // Every node is marked before callbacks run, so a nested DestroyImmediate on one of these
  // objects returns at once and does not free a pointer held in `nodes`.
  for (GameObject* o : nodes) o->destroyScheduled_ = true;
  MarkDying(root);

  // OnDisable over the whole hierarchy, then OnDestroy, both children first.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    GameObject* o = *it;
    for (size_t i = o->components_.size(); i-- > 0;) {
      Component* c = o->components_[i].get();
      if (c->type().isBehaviour) Disable(static_cast<Behaviour*>(c));
    }
  }
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    GameObject* o = *it;
    for (size_t i = o->components_.size(); i-- > 0;) {
      Component* c = o->components_[i].get();
      if (!c->type().isBehaviour) continue;
      auto* b = static_cast<Behaviour*>(c);
      RoutineScheduler::StopAllOf(b);
      RoutineScheduler::CancelInvokes(b, {});
      // A behaviour that never woke gets no OnDestroy.
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        Guarded(b, [b] { b->OnDestroy(); });
      }
    }
  }

  // Unhook the root, then free children first.
  if (Transform* parent = root->transform()->parent_) {
    std::erase(parent->children_, root->transform());
    root->transform()->parent_ = nullptr;
  } else if (root->scene_) {
    SceneRegistry::RemoveRoot(root->scene_, root);
  }
  // Freed only after all callbacks, so an OnDestroy can still reach the other objects of the
  // hierarchy. Behaviours leave the frame lists before their memory goes.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) {
      if (c->type().isBehaviour) FrameLists::Unregister(static_cast<Behaviour*>(c.get()));
    }
    o->transform()->children_.clear();
    o->transform()->parent_ = nullptr;
    delete o;
  }
}

void Lifecycle::DestroyComponentNow(Component* component) {
  GameObject* object = component->gameObject();
  component->dying_ = true;
  if (component->type().isBehaviour) {
    auto* b = static_cast<Behaviour*>(component);
    Disable(b);
    RoutineScheduler::StopAllOf(b);
    RoutineScheduler::CancelInvokes(b, {});
    if (component->awoken_ && !component->destroyed_) {
      component->destroyed_ = true;
      Guarded(b, [b] { b->OnDestroy(); });
    }
    FrameLists::Unregister(b);
  }
  if (!IsAlive(component)) return;  // its object went in OnDestroy
  auto& list = object->components_;
  // Looked up only now, because the callbacks may have shifted the component's position.
  auto it = std::find_if(list.begin(), list.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it != list.end()) list.erase(it);
}

void Lifecycle::DestroyRoots(SceneData* scene) {
  // Newest first, so that objects made later (which may lean on earlier ones) go first.
  while (!scene->roots.empty()) DestroyObjectNow(scene->roots.back());
}

// ---- Scenes ----------------------------------------------------------------------------------

void Lifecycle::MoveToScene(GameObject* root, SceneData* scene) {
  if (root->scene_ == scene) return;
  if (root->scene_) SceneRegistry::RemoveRoot(root->scene_, root);
  std::vector<GameObject*> nodes;
  CollectSubtree(root, nodes);
  // The whole hierarchy records the new scene, but only its root enters the scene's list.
  for (GameObject* o : nodes) o->scene_ = scene;
  SceneRegistry::AddRoot(scene, root);
}

void Lifecycle::Adopt(GameObject* root, SceneData* scene, Transform* parent) {
  std::vector<GameObject*> nodes;
  CollectSubtree(root, nodes);
  for (GameObject* o : nodes) o->scene_ = scene;
  if (parent) {
    root->transform()->parent_ = parent;
    parent->children_.push_back(root->transform());
  } else {
    SceneRegistry::AddRoot(scene, root);
  }
  for (GameObject* o : nodes) {
    for (auto& c : o->components_) {
      if (c->type().isBehaviour) FrameLists::Register(static_cast<Behaviour*>(c.get()));
    }
  }
}

void Lifecycle::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    // A component stands for its game object here.
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (!IsAlive(go) || go->isDetached()) return;
  if (go->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root game objects: " + go->name());
    return;
  }
  // Leaves the old scene's root list, so DestroyRoots on that scene no longer reaches it.
  MoveToScene(go, SceneRegistry::Persistent());
}

}  // namespace engine::detail
