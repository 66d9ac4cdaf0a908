// ScrollRect: dragging the content inside the view, normalized positions, inertia, bounds and
// the scroll bars.
#include <algorithm>
#include <cmath>

#include "engine/ui/ui_registry.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll.h"

namespace engine {

// Scrolls by moving the content's anchored position. No separate scroll offset is stored:
// normalized position, overshoot and bar values are all measured from the content's corners in the
// view's space. Dragging, inertia, bar changes and SetNormalizedPosition all move the content
// through MoveContent. UpdateScroll then pulls clamped content back, synchronizes the bars and
// notifies listeners, in that order. OnDrag builds up velocity_, which LateUpdate spends once the
// drag has ended.
NL_REGISTER_COMPONENT(ScrollRect, "engine");

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* view = viewport()) return view;
  return dynamic_cast<RectTransform*>(transform());
}

// Measures both boxes along one axis in the view's space. The content's corners go through world
// space, so its scale and rotation count, and the smallest and largest of the four give its
// bounds. Content and view must be non-null here.
void ScrollRect::Extents(int axis, float& contentMin, float& contentMax, float& viewMin,
                         float& viewMax) const {
  RectTransform* view = viewRect();
  RectTransform* moved = content();
  const Rect viewBox = view->rect();
  viewMin = viewBox.min()[axis];
  viewMax = viewBox.max()[axis];
  Vector3 corners[4];
  moved->GetWorldCorners(corners);
  contentMin = Mathf::Infinity;
  contentMax = -Mathf::Infinity;
  for (const Vector3& corner : corners) {
    const float at = view->InverseTransformPoint(corner)[axis];
    contentMin = std::min(contentMin, at);
    contentMax = std::max(contentMax, at);
  }
}

// 0 means the minimum edges of content and view meet, 1 means the maximum edges do. With a view of
// 0..100 and content of -50..250, 200 units are hidden and the result is 50 / 200 = 0.25.
// Overshooting content gives values outside 0..1.
float ScrollRect::NormalizedPosition(int axis) const {
  if (!content() || !viewRect()) return 0.0f;
  float contentMin, contentMax, viewMin, viewMax;
  Extents(axis, contentMin, contentMax, viewMin, viewMax);
  const float hidden = (contentMax - contentMin) - (viewMax - viewMin);
  // Content that fits has no scroll range to divide by, so it reports just one of the two ends.
  if (hidden <= 0.001f) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!content() || !viewRect()) return;
  float contentMin, contentMax, viewMin, viewMax;
  Extents(axis, contentMin, contentMax, viewMin, viewMax);
  const float hidden = (contentMax - contentMin) - (viewMax - viewMin);
  // The inverse of NormalizedPosition: a value of 0.25 with 200 hidden units puts the content's
  // start 50 before the view's start. For content that fits, the range counts as zero and the two
  // starts are aligned.
  const float wantedMin = viewMin - value * std::max(hidden, 0.0f);
  Vector2 delta;
  delta[axis] = wantedMin - contentMin;
  if (std::abs(delta[axis]) < 0.0001f) return;
  MoveContent(delta);
  // Leftover inertia would otherwise carry the content away from the position just set.
  velocity_[axis] = 0.0f;
  // When UpdateBars makes this call, an UpdateScroll here would enter UpdateBars again. The outer
  // UpdateScroll notifies listeners once the bars are done.
  if (!updatingBars_) UpdateScroll();
}

// Moves the content by a distance in the view's space.
void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* moved = content();
  RectTransform* view = viewRect();
  // The distance is converted as a vector, so scale and rotation apply but the origins do not. It
  // ends in the parent's space because the anchored position is expressed there.
  const Vector3 worldDelta = view->TransformVector(Vector3(delta.x, delta.y, 0.0f));
  const Vector3 inParent =
      moved->parent() ? moved->parent()->InverseTransformVector(worldDelta) : worldDelta;
  moved->SetAnchoredPosition(moved->anchoredPosition() + Vector2(inParent.x, inParent.y));
}

// Returns the correction to add to the content, not the excess: content at 20..320 in a view of
// 0..100 gives -20. An axis within bounds gives zero, which callers use as the test for being in
// range.
Vector2 ScrollRect::Overshoot() const {
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float contentMin, contentMax, viewMin, viewMax;
    Extents(axis, contentMin, contentMax, viewMin, viewMax);
    const float contentSize = contentMax - contentMin, viewSize = viewMax - viewMin;
    if (contentSize <= viewSize) {
      // Smaller content rests where its pivot puts it, aligned with the view's start.
      const float pivot = content()->pivot()[axis];
      // With a view of 100, content of 40 and a pivot of 1, the start rests 60 past the view's
      // start, so the far edges meet.
      const float wantedMin = viewMin + (viewSize - contentSize) * pivot;
      out[axis] = wantedMin - contentMin;
    } else if (contentMin > viewMin) {
      out[axis] = viewMin - contentMin;
    } else if (contentMax < viewMax) {
      out[axis] = viewMax - contentMax;
    }
  }
  return out;
}

void ScrollRect::UpdateScroll() {
  if (!content() || !viewRect()) return;
  // Clamped content never leaves the bounds; elastic content is eased back in LateUpdate.
  if (movementType_ == MovementType::Clamped) {
    Vector2 back = Overshoot();
    if (!horizontal_) back.x = 0.0f;
    if (!vertical_) back.y = 0.0f;
    if (back.sqrMagnitude() > 0.0f) MoveContent(back);
  }
  // Runs after the clamping, so the bars and the value sent to listeners show the corrected
  // position.
  UpdateBars();
  const Vector2 now = normalizedPosition();
  if (!(now == lastNormalized_)) {
    lastNormalized_ = now;
    onValueChanged_.Invoke(now);
  }
}

void ScrollRect::UpdateBars() {
  updatingBars_ = true;
  Scrollbar* bars[2] = {horizontalScrollbar(), verticalScrollbar()};
  const ScrollbarVisibility visibility[2] = {horizontalVisibility_, verticalVisibility_};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar) continue;
    // A bar moved by the user since we last set it scrolls the content.
    if (barValue_[axis] >= 0.0f && bar->value() != barValue_[axis])
      SetNormalizedPosition(bar->value(), axis);
    float contentMin, contentMax, viewMin, viewMax;
    Extents(axis, contentMin, contentMax, viewMin, viewMax);
    const float contentSize = contentMax - contentMin, viewSize = viewMax - viewMin;
    // The small tolerance keeps rounding noise from switching an auto-hidden bar on and off.
    const bool needed = contentSize > viewSize + 0.001f;
    // An auto-hidden bar is shown only while the content overflows the view.
    if (visibility[axis] != ScrollbarVisibility::Permanent &&
        bar->gameObject()->activeSelf() != needed) {
      bar->gameObject()->SetActive(needed);
    }
    // The handle's size is the visible share of the content: a view of 100 over content of 400
    // gives 0.25. Content without extent fills the bar.
    bar->SetSize(contentSize > 0.0f ? std::clamp(viewSize / contentSize, 0.0f, 1.0f) : 1.0f);
    bar->SetValueWithoutNotify(NormalizedPosition(axis));
    // Read back from the bar because it may round to its steps: with five steps, 0.3 becomes 0.25.
    // Remembering 0.3 would make the next update take the difference for a user's move.
    barValue_[axis] = bar->value();
  }
  updatingBars_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !content()) return;
  dragging_ = true;
  velocity_ = Vector2::zero();
  lastPointer_ = eventData.position;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !content()) return;
  // Screen pixels to the view's units.
  const Vector3 a =
      viewRect()->InverseTransformPoint(Vector3(lastPointer_.x, lastPointer_.y, 0.0f));
  const Vector3 b =
      viewRect()->InverseTransformPoint(Vector3(eventData.position.x, eventData.position.y, 0.0f));
  // Each event measures from the previous one, so this must follow the conversion of the old point
  // and happen on every drag event.
  lastPointer_ = eventData.position;
  Vector2 delta(horizontal_ ? b.x - a.x : 0.0f, vertical_ ? b.y - a.y : 0.0f);
  if (movementType_ == MovementType::Elastic) {
    // Past the end the content follows the finger at half speed.
    const Vector2 over = Overshoot();
    for (int axis = 0; axis < 2; ++axis) {
      if (over[axis] != 0.0f) delta[axis] *= 0.5f;
    }
  }
  MoveContent(delta);
  const float dt = Time::unscaledDeltaTime();
  // Blends towards the pointer's current speed to smooth uneven events: a step of 0.02 seconds has
  // weight 0.2. A zero step is skipped because it would divide by zero.
  if (dt > 0.0f)
    velocity_ = Vector2::Lerp(velocity_, delta / dt, std::clamp(dt * 10.0f, 0.0f, 1.0f));
  UpdateScroll();
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
  dragging_ = false;
  if (!inertia_) velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
  // While dragging, OnDrag alone positions the content; inertia and easing wait for the release.
  if (dragging_ || !content()) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  Vector2 move = velocity_ * dt;
  // The rate is the share of speed kept after one second, so the decay does not depend on the
  // frame rate: 0.25 leaves half the speed after half a second.
  velocity_ = velocity_ * std::pow(decelerationRate_, dt);
  if (velocity_.magnitude() < 1.0f) velocity_ = Vector2::zero();
  if (movementType_ == MovementType::Elastic) {
    // Out of bounds: stop the flick and ease back in.
    const Vector2 over = Overshoot();
    for (int axis = 0; axis < 2; ++axis) {
      if (over[axis] == 0.0f) continue;
      velocity_[axis] = 0.0f;
      // Covers a share of the remaining distance: with a step of 0.02 and an elasticity of 0.1, an
      // overshoot of 50 shrinks by 10. The clamp keeps a long frame from passing the edge.
      move[axis] = over[axis] * std::clamp(dt / elasticity_, 0.0f, 1.0f);
      // Easing by shares alone would only creep towards the edge, so the last half unit is taken
      // in one move.
      if (std::abs(over[axis]) < 0.5f) move[axis] = over[axis];
    }
  }
  if (!horizontal_) move.x = 0.0f;
  if (!vertical_) move.y = 0.0f;
  if (move.sqrMagnitude() > 0.0f) {
    MoveContent(move);
    UpdateScroll();
  }
}

void ScrollRect::OnEnable() {
  // The layout phase skips its canvas walk, and with it UpdateScroll, while this list is empty.
  detail::AddOnce(detail::UiRegistry::layoutItems(), static_cast<Behaviour*>(this));
  lastNormalized_ = Vector2(-1.0f, -1.0f);
  // Negative means no value has been written to the bar yet, so the first update takes the
  // content's position and ignores the bar's own value.
  barValue_[0] = barValue_[1] = -1.0f;
}
void ScrollRect::OnDisable() {
  detail::Remove(detail::UiRegistry::layoutItems(), static_cast<Behaviour*>(this));
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::Fields(FieldVisitor& v) {
  v("content", content_);
  v("viewport", viewport_);
  v("horizontal", horizontal_);
  v("vertical", vertical_);
  v("movementType", movementType_);
  v("inertia", inertia_);
  v("decelerationRate", decelerationRate_);
  v("elasticity", elasticity_);
  v("horizontalScrollbar", horizontalScrollbar_);
  v("verticalScrollbar", verticalScrollbar_);
  v("horizontalScrollbarVisibility", horizontalVisibility_);
  v("verticalScrollbarVisibility", verticalVisibility_);
  v("onValueChanged", onValueChanged_);
}

}  // namespace engine
