/*
 * Builds game objects around a transform held at index 0 of the component list, and attaches
 * further components behind it. Attach either appends a component and hands it to Lifecycle, or
 * swaps the plain transform for a rectangle and redirects the pointers to it. Messages go to
 * components by method name and allow for receivers that change or destroy the object. The static
 * finders share one walk over the scenes, ForEachSceneObject, and pass their state through its
 * context pointer.
 */
#include "platform/objects/game_object.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/scene_registry.h"
#include "platform/log.h"

namespace engine {

using detail::Lifecycle;
using detail::SceneData;
using detail::SceneRegistry;

namespace {
// May create a scene as a side effect, which then holds the new object.
SceneData* SceneForNewObjects() {
  SceneData* scene = SceneRegistry::Active();
  // Objects made before any scene exists still need a home.
  return scene ? scene : SceneRegistry::Create("Untitled");
}
}  // namespace

// The transform is wired by hand because Attach expects transform_ to be set already. It goes in
// first, and the upgrade in Attach relies on finding it at index 0.
GameObject::GameObject(std::string name, bool withRect, SceneData* scene)
    : Object(std::move(name)), scene_(scene) {
  std::unique_ptr<Transform> t =
      withRect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  transform_ = t.get();
  transform_->gameObject_ = this;
  transform_->transform_ = transform_;
  transform_->type_ = withRect ? &ComponentTypeOf<RectTransform>() : &ComponentTypeOf<Transform>();
  components_.push_back(std::move(t));
  // With a null scene, as from CreateDetached, the object joins no root list and is not marked
  // active in the hierarchy.
  if (scene_) {
    SceneRegistry::AddRoot(scene_, this);
    activeInHierarchy_ = true;
  }
}

// The loop is needed because the standard does not fix the order in which a vector destroys its
// elements.
GameObject::~GameObject() {
  // Components go last to first, the transform last of all.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  return new GameObject(std::move(name), false, SceneForNewObjects());
}

GameObject* GameObject::CreateWithRect(std::string name) {
  return new GameObject(std::move(name), true, SceneForNewObjects());
}

GameObject* GameObject::CreateDetached(std::string name, bool withRect) {
  return new GameObject(std::move(name), withRect, nullptr);
}

void GameObject::SetLayer(int layer) {
  // A value out of range is logged and the old layer stays.
  if (layer < 0 || layer > 31) {
    Debug::LogError("A game object's layer must be in 0..31, not " + std::to_string(layer) + ".");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A detached object only records the flag; there is no hierarchy state to refresh yet.
  if (!isDetached()) Lifecycle::RefreshActive(this);
}

Scene GameObject::scene() const { return Scene(scene_ ? scene_->handle : 0); }

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type.create) {
    Debug::LogError("Cannot add a component of the abstract type " + type.fullName + ".");
    return nullptr;
  }
  return Attach(std::unique_ptr<Component>(type.create()), type);
}

// Takes ownership in each case: a refused component is destroyed on return and the caller gets
// null.
Component* GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  if (auto* newTransform = dynamic_cast<Transform*>(component.get())) {
    const bool upgrade =
        dynamic_cast<RectTransform*>(newTransform) && !dynamic_cast<RectTransform*>(transform_);
    if (!upgrade) {
      Debug::LogError("Cannot add a second transform to " + name() + ".");
      return nullptr;
    }
    // A user-interface component turns the plain transform into a rectangle in place.
    Transform* old = transform_;
    newTransform->localPosition_ = old->localPosition_;
    newTransform->localRotation_ = old->localRotation_;
    newTransform->localScale_ = old->localScale_;
    newTransform->parent_ = old->parent_;
    newTransform->children_ = std::move(old->children_);
    // The children still point at the old transform, so their parent link has to move along with
    // the list.
    for (Transform* child : newTransform->children_) child->parent_ = newTransform;
    // Replacing the entry in place keeps the position among the siblings. A root needs no such
    // step, since the scene's root list holds game objects, not transforms.
    if (old->parent_)
      std::replace(old->parent_->children_.begin(), old->parent_->children_.end(), old,
                   newTransform);
    newTransform->gameObject_ = this;
    newTransform->type_ = &type;
    transform_ = newTransform;
    // Each component caches the transform pointer. The old transform is still in the list here, so
    // its own transform_ now leads to the new one; the new one is not in the list yet and is set
    // separately below.
    for (auto& c : components_) c->transform_ = newTransform;
    newTransform->transform_ = newTransform;
    // Pointers to the old transform taken in this call stay valid until the end of the frame.
    Lifecycle::Retire(std::exchange(components_[0], std::move(component)));
    return transform_;
  }
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  raw->type_ = &type;
  // A component added while the object is being destroyed must count as dying before Attached sees
  // it.
  if (dying_) raw->dying_ = true;
  components_.push_back(std::move(component));
  Lifecycle::Attached(raw);
  // The component may be gone again once Attached returns, so the raw pointer is tested before it
  // is handed out.
  return IsAlive(raw) ? raw : nullptr;
}

// Compares with the short and the full name of the component's own type, so the name of a base
// class finds nothing. The first match in list order wins.
Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->type().name == typeName || c->type().fullName == typeName) return c.get();
  }
  return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& argument,
                             bool requireReceiver) {
  bool received = false;
  const Ref<GameObject> self(this);
  const std::string objectName = name();  // for the log, should a receiver destroy the object
  // Goes by index and reads the size again on each pass, because a receiver may add components and
  // make the vector reallocate. The Ref turns false once the object is destroyed, which ends the
  // loop before components_ is touched.
  for (size_t i = 0; self && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    const auto* entry = c->type().Messages(*c).Find(method);
    if (!entry) continue;
    // Set before the call, so a receiver that fails still counts as one and the "no receiver"
    // error is not logged on top.
    received = true;
    MessageResult result;
    Lifecycle::Guarded(c, [&] { result = entry->invoke(*c, argument); });
    if (!result.called && !result.error.empty()) {
      Debug::LogError("SendMessage " + std::string(method) + " on " + objectName + ": " +
                      result.error);
    }
  }
  if (!received && requireReceiver) {
    Debug::LogError("SendMessage " + std::string(method) + " has no receiver on " + objectName +
                    "!");
  }
  return received;
}

// ---- Finding ---------------------------------------------------------------------------------

namespace detail {
// Each subtree is gathered into nodes before its objects are visited, and the vector is reused
// between roots. The roots themselves are walked directly, so visit must not add or remove any.
void ForEachSceneObject(bool includeInactive, void (*visit)(GameObject*, void*), void* context) {
  std::vector<GameObject*> nodes;
  auto walkScene = [&](SceneData* scene) {
    for (GameObject* root : scene->roots) {
      nodes.clear();
      CollectSubtree(root, nodes);
      for (GameObject* o : nodes) {
        if (includeInactive || o->activeInHierarchy()) visit(o, context);
      }
    }
  };
  for (SceneData* s : SceneRegistry::Loaded()) walkScene(s);
  // Walked after the loaded scenes, so Find prefers a match in one of those.
  if (SceneData* p = SceneRegistry::Persistent(); p && !p->roots.empty()) walkScene(p);
}
}  // namespace detail

// A name with a slash is a path from a root object: "Ship/Wing/Light" looks for a root called
// "Ship" and resolves "Wing/Light" from its transform. A name without one matches at any depth.
// Inactive objects are not found either way.
GameObject* GameObject::Find(std::string_view name) {
  const size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view first = name.substr(0, slash);
    struct Ctx {
      std::string_view first, rest;
      GameObject* found = nullptr;
    } ctx{first, name.substr(slash + 1)};
    detail::ForEachSceneObject(
        false,
        [](GameObject* o, void* p) {
          auto* c = static_cast<Ctx*>(p);
          // The walk cannot be stopped early, so once something is found the remaining visits
          // return at once.
          if (c->found || o->transform()->parent() || o->name() != c->first) return;
          Transform* t = o->transform()->Find(c->rest);
          // The walk only vouches for the root being active, so the target is tested too. If it
          // fails, a later root of the same name can still match.
          if (t && t->gameObject()->activeInHierarchy()) c->found = t->gameObject();
        },
        &ctx);
    return ctx.found;
  }
  struct Ctx {
    std::string_view name;
    GameObject* found = nullptr;
  } ctx{name};
  detail::ForEachSceneObject(
      false,
      [](GameObject* o, void* p) {
        auto* c = static_cast<Ctx*>(p);
        if (!c->found && o->name() == c->name) c->found = o;
      },
      &ctx);
  return ctx.found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  struct Ctx {
    std::string_view tag;
    std::vector<GameObject*> found;
  } ctx{tag, {}};
  detail::ForEachSceneObject(
      false,
      [](GameObject* o, void* p) {
        auto* c = static_cast<Ctx*>(p);
        if (o->CompareTag(c->tag)) c->found.push_back(o);
      },
      &ctx);
  return ctx.found;
}

// Gathers all tagged objects to return the first, so it costs a full walk even when the match
// comes early.
GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
