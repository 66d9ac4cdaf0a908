// Position, rotation and scale of a game object, and its place in the hierarchy.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/objects/component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;

  // Local values, relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }
  // Zero on an axis is legal: the object collapses on that axis and still exists.
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }

  // World values. A root's world position is its local one: read and written in place.
  Vector3 position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
  }
  void SetPosition(const Vector3& p) {
    if (parent_) {
      SetPositionUnderParent(p);
    } else {
      localPosition_ = p;
    }
  }
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
  }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  // Turns forward towards the target point.
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale by default.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or by a path of names separated by "/".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  void Fields(FieldVisitor& v) override;

 protected:
  // Called at the end of SetParent; rectangles re-anchor themselves to the new parent.
  virtual void OnParentChanged(bool /*worldPositionStays*/) {}

 private:
  friend class GameObject;
  friend class RectTransform;
  friend class detail::Lifecycle;
  friend class detail::Cloner;
  void SetPositionUnderParent(const Vector3& p);
  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// The transform of user-interface objects: a rectangle placed relative to its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta.
//
// The anchors are fractions of the parent's rectangle; the pivot is a fraction of this one.
// The pivot sits at the point between the anchors chosen by the pivot, moved by the anchored
// position; the size is the distance between the anchors plus the size delta. A parent that is
// not a RectTransform counts as an empty rectangle at its origin. Moving the object through its
// local or world position moves the anchored position by the same amount.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() = default;

  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  const Vector2& anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& v);
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  // The lower-left and upper-right corners relative to the anchors' corners.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& v);

  // The rectangle in local space: its position is the lower-left corner relative to the pivot.
  Rect rect() const;
  // Makes the size along `axis` equal `size`, keeping the anchors (and the pivot's place).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent: `inset` from that edge, `size` long along its axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Corners in world space: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vector3 corners[4]) const;
  void GetLocalCorners(Vector3 corners[4]) const;
  // Places this rectangle and every rectangle below it again (after the parent's size changed).
  void ForceUpdateRectTransforms();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnParentChanged(bool worldPositionStays) override;

 private:
  // The parent's rectangle in the parent's space (empty for a non-rectangle parent).
  Rect ParentRect() const;
  // Where the pivot sits in the parent's space when the anchored position is zero.
  Vector2 AnchorReference() const;
  // Folds a move made through the local/world position into the anchored position.
  void AdoptDirectMove() const;
  // Puts the local position where the anchors say (this object only).
  void ApplyAnchors();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // The local position last put by the anchors; a different one was set directly.
  mutable Vector3 placedLocal_;
  mutable bool placed_ = false;
};

}  // namespace engine
