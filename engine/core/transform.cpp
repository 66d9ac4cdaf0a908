/*
 * Stores each object's pose relative to its parent and derives world values by walking the parent
 * links on every call, so their cost grows with depth and no cached copy can go stale. World
 * setters convert back through the parent before storing. The hierarchy half keeps parent links,
 * child lists, scene root lists and scene pointers in agreement; SetParent is where they change
 * together, and the sibling methods only reorder the lists.
 */
#include "platform/objects/transform.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/scene_registry.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"

namespace engine {

namespace {
// 1/x with 0 for 0: a collapsed axis maps back to the origin instead of to infinity.
float SafeInverse(float x) { return x == 0.0f ? 0.0f : 1.0f / x; }
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  return {a.x * SafeInverse(b.x), a.y * SafeInverse(b.y), a.z * SafeInverse(b.z)};
}
}  // namespace

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

// Scales, then rotates, then moves, and hands the result up to the parent. With position (1,0,0),
// scale 2 and no rotation, (3,0,0) becomes (7,0,0) in the parent's space.
Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 result = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
  return parent_ ? parent_->TransformPoint(result) : result;
}

// Undoes TransformPoint in reverse: the outermost parent first, then this object's move, rotation
// and scale. In the same example (7,0,0) gives (7-1)/2 = 3 on x. An axis with zero scale yields 0,
// so the round trip loses that coordinate.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return SafeDivide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// Leaves out the position at every level, since a vector has length and direction but no place.
Vector3 Transform::TransformVector(const Vector3& v) const {
  const Vector3 result = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(result) : result;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return SafeDivide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

// Needs a parent: parent_ is used here without a check.
void Transform::SetPositionUnderParent(const Vector3& p) {
  localPosition_ = parent_->InverseTransformPoint(p);
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left to solve for local.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

// Multiplies scales axis by axis and ignores rotations, so under a rotated, unevenly scaled parent
// it only approximates the real world scale.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes; multiplying on the left turns
  // about the world's.
  if (relativeTo == Space::Self) {
    localRotation_ = localRotation_ * turn;
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 forward = worldPosition - position();
  // Closer than about one millionth of a unit there is no usable direction, so the rotation stays
  // as it was.
  if (forward.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
  LookAt(target.position(), worldUp);
}

// ---- Hierarchy -------------------------------------------------------------------------------

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of " +
                    std::to_string(childCount()));
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Follows one child name per path step, taking the first match among equal names. "a/b" looks for
// a, then for b below it. A missing step gives null, and so does an empty path, because the search
// then never leaves this object.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->name() == step) {
        next = child;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

// Counts the object as its own child, which SetParent relies on to refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* self = gameObject();
  if (parent == parent_) return;
  // A cycle would make every walk up the parent links, such as root(), run forever.
  if (parent && parent->IsChildOf(this)) {
    Debug::LogError("Cannot make " + name() + " a child of its own descendant " + parent->name() +
                    ".");
    return;
  }
  if (self->destroyScheduled_ || (parent && parent->gameObject()->destroyScheduled_)) {
    Debug::LogError("Cannot change the parent of " + name() + " while it is being destroyed.");
    return;
  }
  if (parent && parent->gameObject()->isDetached() != self->isDetached()) {
    Debug::LogError("Cannot mix a template's objects with scene objects (" + name() + ").");
    return;
  }

  // The world pose has to be read before the links change, because it is computed through the old
  // parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  // An object is listed in exactly one place, its parent's children or its scene's roots, so it
  // leaves the old list before parent_ is overwritten.
  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (self->scene_) {
    detail::SceneRegistry::RemoveRoot(self->scene_, self);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    detail::SceneData* scene = parent_->gameObject()->scene_;
    // Descendants carry their own scene pointer, so the whole subtree has to follow into the new
    // parent's scene.
    if (scene != self->scene_) {
      std::vector<GameObject*> nodes;
      detail::CollectSubtree(self, nodes);
      for (GameObject* o : nodes) o->scene_ = scene;
    }
  } else if (self->scene_) {
    detail::SceneRegistry::AddRoot(self->scene_, self);
  }

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // A world scale of 6 under a parent scale of 2 becomes a local 3. Under a collapsed parent
    // axis it becomes 0, and the old scale on that axis is lost.
    localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
  }
  // Told only once links, scene and pose are all settled.
  OnParentChanged(worldPositionStays);
  if (!self->isDetached()) detail::Lifecycle::RefreshActive(self);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const GameObject* self = gameObject();
  if (!self->scene_) return 0;
  const auto& roots = self->scene_->roots;
  auto it = std::find(roots.begin(), roots.end(), self);
  return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  GameObject* self = gameObject();
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped against the list without the item: moving a to 2 in a, b, c first leaves b, c and
    // then gives b, c, a. An index of 9 ends in the same place, and -1 means first.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (self->scene_) {
    move(self->scene_->roots, self);
  }
}

void Transform::SetAsLastSibling() {
  // With neither parent nor scene the count is 1, which gives index 0 and a move that does
  // nothing.
  const int count =
      parent_ ? parent_->childCount()
              : (gameObject()->scene_ ? static_cast<int>(gameObject()->scene_->roots.size()) : 1);
  SetSiblingIndex(count - 1);
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// Only the local pose is visited; world values follow from the parents.
void Transform::Fields(FieldVisitor& v) {
  v("localPosition", localPosition_);
  v("localRotation", localRotation_);
  v("localScale", localScale_);
}

}  // namespace engine

namespace engine {
NL_REGISTER_COMPONENT(Transform, "engine");
}  // namespace engine
