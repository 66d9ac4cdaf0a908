// Scrollbar: value and size shown by the handle's anchors; dragging the handle sets the value.
#include <algorithm>
#include <cmath>

#include "platform/objects/transform.h"
#include "platform/ui/scroll.h"

namespace engine {

// Maps a value in 0..1 and a handle size in 0..1 to the handle's anchors along one axis, and maps
// pointer positions back to a value. Value changes from code and from dragging meet in Set, which
// clamps, rounds to steps, redraws and then optionally notifies. OnPointerDown records where the
// handle was grabbed, and later DragTo calls rely on that offset.
NL_REGISTER_COMPONENT(Scrollbar, "engine");

void Scrollbar::SetHandleRect(RectTransform* handle) {
  handleRect_ = handle;
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::Set(float value, bool notify) {
  float v = std::clamp(value, 0.0f, 1.0f);
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.3 becomes 0.25. Zero or one step leaves the
  // value continuous, which also avoids dividing by zero.
  if (numberOfSteps_ > 1)
    v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) /
        static_cast<float>(numberOfSteps_ - 1);
  // An unchanged value still refreshes the handle but never notifies.
  if (v == value_) return UpdateVisuals();
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  const float s = std::clamp(size, 0.0f, 1.0f);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  numberOfSteps_ = std::max(0, steps);
  // Passes the current value through Set again so it lands on the new steps; listeners hear of it
  // if that moves it.
  Set(value_, true);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect();
  if (!handle) return;
  const int a = axis();
  const float position = reversed() ? 1.0f - value_ : value_;
  // The handle travels only the part of the track it does not cover. Size 0.25 and value 0.5 give
  // anchors from 0.375 to 0.625.
  const float start = position * (1.0f - size_);
  Vector2 low = Vector2::zero(), high = Vector2::one();
  low[a] = start;
  high[a] = start + size_;
  if (!(handle->anchorMin() == low)) handle->SetAnchorMin(low);
  if (!(handle->anchorMax() == high)) handle->SetAnchorMax(high);
}

void Scrollbar::DragTo(Vector2 screenPoint) {
  auto* track = handleRect() && handleRect()->parent()
                    ? dynamic_cast<RectTransform*>(handleRect()->parent())
                    : nullptr;
  if (!track) return;
  const Vector3 local = track->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  const Rect box = track->rect();
  const int a = axis();
  const float handleLength = box.size()[a] * size_;
  const float travel = box.size()[a] - handleLength;
  // A handle as long as the track cannot move, and the division below needs a positive travel.
  if (travel <= 0.0f) return;
  // Works back from the pointer to the handle's near edge, measured from the track's start. On a
  // track of -100..100 with size 0.25, a pointer at 0 without grab offset gives 75 of 150 units, a
  // position of 0.5.
  const float handleStart = local[a] - grabOffset_[a] - handleLength * 0.5f - box.min()[a];
  const float position = std::clamp(handleStart / travel, 0.0f, 1.0f);
  SetValue(reversed() ? 1.0f - position : position);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  // Cleared first so that a tap on the track centres the handle under the pointer instead of using
  // an older grab.
  grabOffset_ = Vector2::zero();
  RectTransform* handle = handleRect();
  if (!handle || !IsInteractable()) return;
  // Grabbing the handle keeps the finger where it took it; a tap on the track jumps there.
  const Vector3 inHandle =
      handle->InverseTransformPoint(Vector3(eventData.position.x, eventData.position.y, 0.0f));
  if (handle->rect().Contains(Vector2(inHandle.x, inHandle.y))) {
    grabOffset_ = Vector2(inHandle.x, inHandle.y) - handle->rect().center();
  } else {
    DragTo(eventData.position);
  }
}

void Scrollbar::OnBeginDrag(PointerEventData& /*eventData*/) {}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  DragTo(eventData.position);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("handleRect", handleRect_);
  v("direction", direction_);
  v("value", value_);
  v("size", size_);
  v("numberOfSteps", numberOfSteps_);
  v("onValueChanged", onValueChanged_);
}

}  // namespace engine
