// Instantiate: copies a hierarchy with its serialized fields.
#include <unordered_map>

#include "engine/core/cloning.h"
#include "engine/core/frame_lists.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene_registry.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"

namespace engine {
namespace detail {

// Copies in two passes. CopyObject first creates the objects and components and records each
// original with its copy in map_; CopyFields then copies the field values and uses this class as
// the remap, so that references within the hierarchy lead to the copies. Neither map_ nor
// componentPairs_ is cleared, so an instance serves for one copy.
class Cloner final : ObjectRemap {
 public:
  // A detached copy: outside every scene, so that nothing wakes before it is complete.
  GameObject* CloneDetached(const GameObject* original) {
    std::vector<GameObject*> originals;
    CollectSubtree(const_cast<GameObject*>(original), originals);
    for (GameObject* from : originals) CopyObject(from);
    // Fields wait until map_ is complete, because a field may refer to an object that comes later
    // in the subtree.
    for (auto& [from, to] : componentPairs_) CopyFields(*from, *to);
    return ObjectOf(original);
  }

  GameObject* Clone(const GameObject* original, Transform* parent, bool worldPositionStays) {
    GameObject* root = CloneDetached(original);
    // Only the root is renamed: "Door" becomes "Door(Clone)", while its children keep their names.
    root->SetName(original->name() + "(Clone)");
    Place(root, original, parent, worldPositionStays);
    return root;
  }

  // Gives null for a component that was not copied, unlike Map, which falls back to the original.
  Component* CounterpartOf(const Component* original) const {
    auto it = map_.find(const_cast<Component*>(static_cast<const Component*>(original)));
    return it == map_.end() ? nullptr : static_cast<Component*>(it->second);
  }

 private:
  // A reference to something outside the copied hierarchy stays as it is, so the copy shares that
  // object with the original.
  Object* Map(Object* original) const override {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }

  GameObject* ObjectOf(const GameObject* original) const {
    return static_cast<GameObject*>(map_.at(const_cast<GameObject*>(original)));
  }

  void CopyObject(GameObject* from) {
    const bool rect = dynamic_cast<RectTransform*>(from->transform()) != nullptr;
    auto* to = new GameObject(from->name(), rect, nullptr);
    to->tag_ = from->tag_;
    to->layer_ = from->layer_;
    to->activeSelf_ = from->activeSelf_;
    map_[from] = to;
    map_[from->transform()] = to->transform();
    componentPairs_.push_back({from->transform(), to->transform()});
    // The parent is found only if it was copied earlier, so the list must hold parents before
    // their children. The root's own parent is not in map_, which leaves the copied root
    // unattached until Place.
    if (Transform* p = from->transform()->parent(); p && map_.count(p)) {
      auto* clonedParent = static_cast<Transform*>(map_[p]);
      to->transform()->parent_ = clonedParent;
      clonedParent->children_.push_back(to->transform());
    }
    // Starts at 1 because the transform came with the new GameObject and is already paired above.
    for (size_t i = 1; i < from->components_.size(); ++i) {
      Component* c = from->components_[i].get();
      // A type without a factory is logged and left out, and the rest of the object is still
      // copied. As it never enters map_, copied references to it keep pointing at the original
      // component.
      if (!c->type().create) {
        Debug::LogError("Cannot copy the component " + c->type().fullName + " of " + from->name() +
                        ".");
        continue;
      }
      std::unique_ptr<Component> copy(c->type().create());
      copy->gameObject_ = to;
      copy->transform_ = to->transform();
      copy->type_ = &c->type();
      if (auto* b = dynamic_cast<Behaviour*>(c))
        static_cast<Behaviour*>(copy.get())->SetEnabled(b->enabled());
      // Moving the unique_ptr below does not move the component, so the raw pointers stored here
      // stay valid.
      map_[c] = copy.get();
      componentPairs_.push_back({c, copy.get()});
      to->components_.push_back(std::move(copy));
    }
  }

  struct Collector final : FieldVisitor {
    std::vector<std::pair<void*, const FieldType*>> fields;
    void Visit(const char*, void* field, const FieldType& type) override {
      fields.push_back({field, &type});
    }
  };

  // Pairs fields by position, so Fields must visit them in the same order on both components. If
  // the counts differ, the surplus is ignored.
  void CopyFields(Component& from, Component& to) {
    Collector source, target;
    from.Fields(source);
    to.Fields(target);
    const size_t n = std::min(source.fields.size(), target.fields.size());
    for (size_t i = 0; i < n; ++i)
      source.fields[i].second->copy(target.fields[i].first, source.fields[i].first, this);
  }

  void Place(GameObject* root, const GameObject* original, Transform* parent,
             bool worldPositionStays) {
    SceneData* scene = parent ? parent->gameObject()->scene_ : SceneRegistry::Active();
    if (!scene) scene = SceneRegistry::Create("Untitled");
    Lifecycle::Adopt(root, scene, parent);
    // With a parent and worldPositionStays false, the transform values from CopyFields are left
    // alone, so they now apply relative to the new parent.
    if (!parent || worldPositionStays) {
      const Transform* from = original->transform();
      root->transform()->SetPosition(from->position());
      root->transform()->SetRotation(from->rotation());
      const Vector3 scale = from->lossyScale();
      // Divides out the parent's scale: a world scale of 2 under a parent scaled by 4 gives a
      // local scale of 0.5.
      root->transform()->localScale_ =
          parent ? Vector3::Scale(scale, Inverse(parent->lossyScale())) : scale;
    }
    // Comes last, so that the copy has its place before its active state is refreshed.
    Lifecycle::RefreshActive(root);
  }

  // A zero axis gives 0 instead of infinity, so a copy under a parent flattened on that axis gets
  // a local scale of 0 there.
  static Vector3 Inverse(const Vector3& s) {
    auto inv = [](float x) { return x == 0.0f ? 0.0f : 1.0f / x; };
    return {inv(s.x), inv(s.y), inv(s.z)};
  }

  std::unordered_map<Object*, Object*> map_;
  std::vector<std::pair<Component*, Component*>> componentPairs_;
};

}  // namespace detail

namespace detail {
GameObject* CloneDetached(const GameObject* original) {
  Cloner cloner;
  return cloner.CloneDetached(original);
}
}  // namespace detail

// For an original that is not alive it logs, returns null and leaves *counterpart untouched.
// Otherwise *counterpart receives the copy of `want`, or null if the copy is no longer alive once
// Clone returns.
GameObject* InstantiateObject(const GameObject* original, Transform* parent,
                              bool worldPositionStays, const Component* want,
                              Component** counterpart) {
  if (!IsAlive(original)) {
    Debug::LogError("The object you want to instantiate is null.");
    return nullptr;
  }
  detail::Cloner cloner;
  GameObject* copy = cloner.Clone(original, parent, worldPositionStays);
  if (counterpart) *counterpart = IsAlive(copy) ? cloner.CounterpartOf(want) : nullptr;
  return copy;
}

}  // namespace engine
