// Game objects: a name, a tag, a layer, an active flag, one transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/transform.h"
#include "platform/scene.h"
#include "platform/type_name.h"

namespace engine {

namespace detail {
struct SceneData;
class Cloner;
}  // namespace detail

class GameObject final : public Object {
 public:
  // A new active object in the active scene, at the origin.
  static GameObject* Create(std::string name = "New Game Object");
  // The same with a RectTransform (user interface objects).
  static GameObject* CreateWithRect(std::string name);
  // An object outside every scene: a template's content. It never wakes and gets no callbacks.
  static GameObject* CreateDetached(std::string name, bool withRect = false);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // The scene the object belongs to; invalid for a detached object.
  Scene scene() const;
  bool isDetached() const { return scene_ == nullptr; }
  bool isDying() const { return dying_; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Itself first, then the children depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Itself first, then the parents upwards.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  // By registered class name.
  Component* GetComponent(std::string_view typeName) const;

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const {
    return components_[static_cast<size_t>(index)].get();
  }

  // Calls `method` on every component of this object that has it in its message table.
  // Logs an error and returns false when none has it and a receiver is required.
  bool SendMessage(std::string_view method, const MessageArg& argument = {},
                   bool requireReceiver = true);

  // The first active object with this name ("a/b" names a path from a root object).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Object;
  friend class Transform;
  friend class SceneManager;
  friend class detail::Lifecycle;
  friend class detail::Cloner;
  explicit GameObject(std::string name, bool withRect, detail::SceneData* scene);
  Component* Attach(std::unique_ptr<Component> component, const ComponentType& type);

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dying_ = false;
  bool destroyScheduled_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  detail::SceneData* scene_ = nullptr;
};

// A copy of `original` and its children (a game object or a component, whose object is copied
// and whose counterpart is returned). Serialized fields are copied; references into the copied
// hierarchy point to the copy. The copy is active when the original is active-self.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* InstantiateObject(const GameObject* original, Transform* parent,
                              bool worldPositionStays, const Component* want,
                              Component** counterpart);

// Every live component of type T in the loaded scenes (not templates), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// ---------------------------------------------------------------------------------------------
// Template definitions.

namespace detail {
void ForEachSceneObject(bool includeInactive, void (*visit)(GameObject*, void*), void* context);
}

template <class T>
const ComponentType& ComponentTypeOf() {
  static ComponentType type;
  static const bool filled = [] {
    type.fullName = TypeName<T>();
    type.name = ShortTypeName<T>();
    type.info = &typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      type.create = []() -> Component* { return new T(); };
    }
    type.callbacks = detail::CallbackMaskOf<T>();
    type.isBehaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_abstract_v<T>) {
      if constexpr (detail::DirectUpdate<T>) {
        if ((type.callbacks & kCallUpdate) != 0) type.updateRun = &detail::RunUpdates<T>;
      }
    }
    return true;
  }();
  (void)filled;
  return type;
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  static_assert(!std::is_abstract_v<T>, "AddComponent needs a concrete component type");
  return static_cast<T*>(Attach(std::make_unique<T>(), ComponentTypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isDetached()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_ && !isDetached()) return out;
  GetComponents(out);
  for (Transform* child : transform_->children()) {
    auto more = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* o = t->gameObject();
    if (!includeInactive && !o->activeInHierarchy_ && !o->isDetached()) continue;
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* o = t->gameObject();
    if (!includeInactive && !o->activeInHierarchy_ && !o->isDetached()) continue;
    o->GetComponents(out);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return InstantiateObject(original, parent, worldPositionStays, nullptr, nullptr);
  } else {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate copies game objects or components");
    if (!original) return nullptr;
    Component* counterpart = nullptr;
    InstantiateObject(original->gameObject(), parent, worldPositionStays, original, &counterpart);
    return static_cast<T*>(counterpart);
  }
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  detail::ForEachSceneObject(
      includeInactive,
      [](GameObject* o, void* ctx) { o->GetComponents(*static_cast<std::vector<T*>*>(ctx)); },
      &out);
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
