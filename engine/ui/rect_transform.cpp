// RectTransform: anchors, pivot, anchored position and size delta turned into a local position
// and a rectangle.
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"

namespace engine {

// Derives a rectangle and a local position from anchors, pivot, anchored position and size delta.
// Sizes are computed on demand up through the parents, while positions are stored, so a change
// that affects the rectangle has to be pushed down to the children. placedLocal_ remembers the
// last position written here; a difference from localPosition_ means it was moved directly, and
// AdoptDirectMove folds that move into anchoredPosition_ before anything overwrites it.
NL_REGISTER_COMPONENT(RectTransform, "engine");

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return Vector2::Scale(a, b); }
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

Rect RectTransform::ParentRect() const {
  const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  return parentRect ? parentRect->rect() : Rect();
}

// The point in the parent's space from which anchoredPosition_ is measured. With a parent from
// -100 to 100, anchors 0 and 1 and pivot 0.25, it lies at -50.
Vector2 RectTransform::AnchorReference() const {
  const Rect parentRect = ParentRect();
  const Vector2 low = parentRect.min() + Mul(anchorMin_, parentRect.size());
  const Vector2 high = parentRect.min() + Mul(anchorMax_, parentRect.size());
  return Lerp2(low, high, pivot_);
}

// Relative to the pivot, which is the origin. Stretched over a parent 200 wide with a size delta
// of -20 and pivot 0.5, it runs from -90 to 90.
Rect RectTransform::rect() const {
  const Vector2 size = Mul(anchorMax_ - anchorMin_, ParentRect().size()) + sizeDelta_;
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// Placed at x = 10 and then moved directly to 15, the anchored position gains 5. Before the first
// placement there is nothing to compare with. A change in z alone is ignored.
void RectTransform::AdoptDirectMove() const {
  if (!placed_) return;
  if (localPosition_.x == placedLocal_.x && localPosition_.y == placedLocal_.y) return;
  anchoredPosition_ +=
      Vector2(localPosition_.x - placedLocal_.x, localPosition_.y - placedLocal_.y);
  placedLocal_ = localPosition_;
}

void RectTransform::ApplyAnchors() {
  AdoptDirectMove();
  const Vector2 at = AnchorReference() + anchoredPosition_;
  localPosition_.x = at.x;
  localPosition_.y = at.y;
  // Recorded so that this write is not taken for a direct move later.
  placedLocal_ = localPosition_;
  placed_ = true;
}

// Children follow because their anchor reference depends on this rectangle. A child that is not a
// RectTransform ends the walk on its branch.
void RectTransform::ForceUpdateRectTransforms() {
  ApplyAnchors();
  for (Transform* child : children()) {
    if (auto* childRect = dynamic_cast<RectTransform*>(child))
      childRect->ForceUpdateRectTransforms();
  }
}

const Vector2& RectTransform::anchoredPosition() const {
  AdoptDirectMove();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  // Without this, ApplyAnchors would add a pending direct move on top of the new value. Only this
  // object is placed again, as its position does not alter the rectangle its children use.
  AdoptDirectMove();
  anchoredPosition_ = v;
  ApplyAnchors();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  AdoptDirectMove();
  anchorMin_ = v;
  ForceUpdateRectTransforms();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  AdoptDirectMove();
  anchorMax_ = v;
  ForceUpdateRectTransforms();
}

void RectTransform::SetPivot(const Vector2& v) {
  AdoptDirectMove();
  pivot_ = v;
  ForceUpdateRectTransforms();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  AdoptDirectMove();
  sizeDelta_ = v;
  ForceUpdateRectTransforms();
}

// The distance from the lower anchor point to the lower corner; offsetMax is the same for the
// upper one.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower corner and leaves the upper one in place: at pivot 0.5 a change of 10 takes 10
// off the size delta and adds 5 to the position.
void RectTransform::SetOffsetMin(const Vector2& v) {
  const Vector2 change = v - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += Mul(change, Vector2::one() - pivot_);
  ForceUpdateRectTransforms();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 change = v - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += Mul(change, pivot_);
  ForceUpdateRectTransforms();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  // The anchors already supply this much: a span of 100 and a wanted size of 130 leave a delta of
  // 30.
  const float anchorSpan = (anchorMax_[i] - anchorMin_[i]) * ParentRect().size()[i];
  Vector2 delta = sizeDelta_;
  delta[i] = size - anchorSpan;
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  // Needed before the comparison below, or a child that was moved directly would look unchanged
  // and stay where it is.
  AdoptDirectMove();
  const float anchor = fromEnd ? 1.0f : 0.0f;
  // For a size of 40, inset 10 and pivot 0.5, this gives 30 from the left and -30 from the top.
  const float position =
      fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  // Layout groups call this every frame: skip the re-placement when nothing changes.
  if (anchorMin_[axis] == anchor && anchorMax_[axis] == anchor && sizeDelta_[axis] == size &&
      anchoredPosition_[axis] == position) {
    return;
  }
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  anchoredPosition_[axis] = position;
  ForceUpdateRectTransforms();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
  corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
  corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
  corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  if (worldPositionStays) {
    // The world position was kept: the anchored position follows from the new parent.
    const Vector2 reference = AnchorReference();
    // Solves ApplyAnchors backwards, so the update below writes the same position again. Otherwise
    // the anchored position is kept and the object moves to fit its new parent.
    anchoredPosition_ = Vector2(localPosition_.x - reference.x, localPosition_.y - reference.y);
    placedLocal_ = localPosition_;
    placed_ = true;
  }
  ForceUpdateRectTransforms();
}

void RectTransform::Fields(FieldVisitor& v) {
  // Brings a pending direct move into anchoredPosition_ before the visitor gets it.
  AdoptDirectMove();
  Transform::Fields(v);
  v("anchorMin", anchorMin_);
  v("anchorMax", anchorMax_);
  v("pivot", pivot_);
  v("anchoredPosition", anchoredPosition_);
  v("sizeDelta", sizeDelta_);
}

}  // namespace engine
