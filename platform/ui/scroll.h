// Scroll views: a content rectangle dragged inside a viewport (the view itself when none is
// set), with optional scroll bars that show only when the content is larger than the view.
//
// Normalized positions run 0..1: horizontally 0 shows the left end, vertically 0 the bottom.
#pragma once

#include "platform/objects/enum_names.h"
#include "platform/objects/scene_event.h"
#include "platform/ui/selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* handle);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  // 0..1: where the handle sits along the direction.
  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0..1: the handle's share of the bar.
  float size() const { return size_; }
  void SetSize(float size);
  // 0 or 1: continuous; more: the value snaps to that many steps.
  int numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int steps);
  SceneEvent<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  int axis() const {
    return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom ? 1 : 0;
  }
  bool reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }
  void DragTo(Vector2 screenPoint);

  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0.0f;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  Vector2 grabOffset_;
  SceneEvent<float> onValueChanged_;
};

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The visible window; null: the scroll view's own rectangle.
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  // Keeps moving after a flick, slowing down by `decelerationRate` per second.
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* bar) { horizontalScrollbar_ = bar; }
  Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
  void SetVerticalScrollbar(Scrollbar* bar) { verticalScrollbar_ = bar; }
  ScrollbarVisibility horizontalScrollbarVisibility() const { return horizontalVisibility_; }
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) { horizontalVisibility_ = v; }
  ScrollbarVisibility verticalScrollbarVisibility() const { return verticalVisibility_; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility v) { verticalVisibility_ = v; }

  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
  void SetNormalizedPosition(Vector2 value);
  // Raised with the normalized position whenever the content moved.
  SceneEvent<Vector2>& onValueChanged() { return onValueChanged_; }
  void StopMovement() { velocity_ = Vector2::zero(); }

  // Places the content within bounds and updates the bars (the layout pass calls it).
  void UpdateScroll();

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void LateUpdate() override;
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* viewRect() const;
  // The content's and the view's extents along `axis` in the view's space.
  void Extents(int axis, float& contentMin, float& contentMax, float& viewMin,
               float& viewMax) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void MoveContent(Vector2 delta);
  // How far the content lies out of bounds along each axis.
  Vector2 Overshoot() const;
  void UpdateBars();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float elasticity_ = 0.1f;
  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  ScrollbarVisibility horizontalVisibility_ = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalVisibility_ = ScrollbarVisibility::Permanent;
  SceneEvent<Vector2> onValueChanged_;
  Vector2 velocity_;
  Vector2 lastPointer_;
  bool dragging_ = false;
  bool updatingBars_ = false;
  Vector2 lastNormalized_{-1.0f, -1.0f};
  float barValue_[2] = {-1.0f, -1.0f};  // what the bars were last set to
};

}  // namespace engine

NL_ENUM_NAMES(engine::Scrollbar::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
NL_ENUM_NAMES(engine::ScrollRect::MovementType, Unrestricted, Elastic, Clamped);
NL_ENUM_NAMES(engine::ScrollRect::ScrollbarVisibility, Permanent, AutoHide,
              AutoHideAndExpandViewport);
