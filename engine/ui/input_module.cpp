// StandaloneInputModule: mouse and fingers become press, release, click, hover and drag events.
#include <algorithm>

#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/events.h"

namespace engine {

// Turns touches, or the mouse when there are no touches, into pointer events for the objects under
// them. Process finds the PointerEventData kept for each pointer between frames, updates its
// position and passes it to ProcessPointer, which raycasts and then runs the press, release, move
// and drag steps. A press stores its targets in that data, and later drags and the release read
// them from there. This is why an event can reach an object the pointer has already left.
NL_REGISTER_COMPONENT(StandaloneInputModule, "engine");

namespace {
constexpr int kMousePointer = -1;
constexpr float kDoubleClickSeconds = 0.3f;

GameObject* ParentObject(GameObject* object) {
  Transform* parent = object ? object->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

// A null `object` gives false, which lets ProcessMove leave the whole old branch when nothing is
// hovered.
bool IsAncestorOrSelf(GameObject* ancestor, GameObject* object) {
  for (GameObject* at = object; at; at = ParentObject(at)) {
    if (at == ancestor) return true;
  }
  return false;
}
}  // namespace

// The reference points into pointers_, so adding or erasing entries may invalidate it; Process
// finishes with one pointer before asking for the next. `created` tells the caller that there is
// no earlier position to measure from.
PointerEventData& StandaloneInputModule::PointerData(int id, bool& created) {
  for (auto& data : pointers_) {
    if (data.pointerId == id) {
      created = false;
      return data;
    }
  }
  created = true;
  PointerEventData data;
  data.pointerId = id;
  pointers_.push_back(data);
  return pointers_.back();
}

void StandaloneInputModule::Process(EventSystem& system) {
  // Reset once per pass; any pointer that hits an object sets it again.
  system.pointerOverObject_ = false;
  const int touches = Input::touchCount();
  if (touches > 0) {
    // Each finger is its own pointer, so a finger held down elsewhere does not block a tap.
    for (int i = 0; i < touches; ++i) {
      const Touch touch = Input::GetTouch(i);
      bool created = false;
      PointerEventData& data = PointerData(touch.fingerId, created);
      // Must come before the position is overwritten: from (100, 50) to (104, 47) the delta is (4,
      // -3). A new pointer gets zero instead of a jump from a default position.
      data.delta = created ? Vector2::zero() : touch.position - data.position;
      data.position = touch.position;
      const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
      ProcessPointer(system, data, touch.phase == TouchPhase::Began, released);
    }
    // A finger's entry goes once its release has cleared the targets and the click flag. A finger
    // resting on empty space is kept by eligibleForClick, and the mouse entry stays so that its
    // next delta has a start.
    std::erase_if(pointers_, [](const PointerEventData& d) {
      return d.pointerId != kMousePointer && !d.pointerPress() && !d.pointerDrag() &&
             !d.eligibleForClick;
    });
    return;
  }
  bool created = false;
  PointerEventData& data = PointerData(kMousePointer, created);
  const Vector3 mouse = Input::mousePosition();
  data.delta = created ? Vector2::zero() : Vector2(mouse.x, mouse.y) - data.position;
  data.position = Vector2(mouse.x, mouse.y);
  ProcessPointer(system, data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
}

// A press and a release may arrive in the same call; both then run, in that order, and can still
// make a click.
void StandaloneInputModule::ProcessPointer(EventSystem& system, PointerEventData& data,
                                           bool pressed, bool released) {
  // Kept across calls (main thread only); only its front is read, before any handler runs.
  static std::vector<RaycastResult> hits;
  system.RaycastAll(data, hits);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
  hits.clear();
  GameObject* hovered = data.pointerCurrentRaycast.gameObject.get();
  if (hovered) system.pointerOverObject_ = true;

  if (pressed) {
    // Enter events come before the press, so a control is hovered by the time it gets
    // OnPointerDown.
    ProcessMove(data, hovered);
    ProcessPress(system, data);
  }
  if (released) {
    ProcessRelease(data);
    ProcessMove(data, nullptr);  // a lifted finger leaves whatever it was over
    data.eligibleForClick = false;
    return;
  }
  // The mouse hovers at any time, a finger only while it holds a press or drag target.
  if (data.pointerId == kMousePointer || data.pointerPress() || data.pointerDrag())
    ProcessMove(data, hovered);
  ProcessDrag(system, data);
}

// The targets are looked up once, here, and then stay fixed until the release, or until a drag
// takes over the press.
void StandaloneInputModule::ProcessPress(EventSystem& system, PointerEventData& data) {
  GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
  data.eligibleForClick = true;
  data.delta = Vector2::zero();
  data.dragging = false;
  data.used = false;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  // Tapping outside the selected control deselects it.
  if (detail::HandlerObjectUpwards<ISelectHandler>(hit) != system.currentSelectedGameObject()) {
    // Done before OnPointerDown, so that a selection made by that handler is not undone.
    system.SetSelectedGameObject(nullptr);
  }

  GameObject* pressTarget = detail::HandlerObjectUpwards<IPointerDownHandler>(hit);
  detail::Execute<IPointerDownHandler>(pressTarget,
                                       [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An object that handles only clicks still becomes the press target, though it gets no
  // OnPointerDown.
  if (!pressTarget) pressTarget = detail::HandlerObjectUpwards<IPointerClickHandler>(hit);

  const float now = Time::unscaledTime();
  if (pressTarget && pressTarget == data.pointerPress() &&
      now - data.clickTime < kDoubleClickSeconds) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress_ = pressTarget;
  data.rawPointerPress_ = hit;
  // Looked up separately, since a child may take the press while its parent takes the click.
  data.pointerClick_ = detail::HandlerObjectUpwards<IPointerClickHandler>(hit);
  data.pointerDrag_ = detail::HandlerObjectUpwards<IDragHandler>(hit);
}

// OnPointerUp goes to the pressed object wherever the pointer is now. A click also needs the
// object under the pointer to lead to the same click target as at the press, so sliding off a
// button before letting go cancels it. The targets are cleared last because the steps above read
// them.
void StandaloneInputModule::ProcessRelease(PointerEventData& data) {
  detail::Execute<IPointerUpHandler>(data.pointerPress(),
                                     [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* releasedOn = detail::HandlerObjectUpwards<IPointerClickHandler>(
      data.pointerCurrentRaycast.gameObject.get());
  if (data.eligibleForClick && releasedOn && releasedOn == data.pointerClick()) {
    detail::Execute<IPointerClickHandler>(
        releasedOn, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging && data.pointerDrag()) {
    detail::Execute<IEndDragHandler>(data.pointerDrag(),
                                     [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.dragging = false;
  data.pointerPress_ = nullptr;
  data.rawPointerPress_ = nullptr;
  data.pointerClick_ = nullptr;
  data.pointerDrag_ = nullptr;
}

// Going from Panel/A/Icon to Panel/B, Icon and A get an exit and B gets an enter, while Panel gets
// neither.
void StandaloneInputModule::ProcessMove(PointerEventData& data, GameObject* hovered) {
  GameObject* old = data.pointerEnter();
  if (old == hovered) return;
  // Exit the old branch up to the part both share, then enter the new one.
  for (GameObject* at = old; at && !IsAncestorOrSelf(at, hovered); at = ParentObject(at)) {
    detail::Execute<IPointerExitHandler>(
        at, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  // Changed between the two loops: exit handlers still see the old object, enter handlers the new
  // one.
  data.pointerEnter_ = hovered;
  for (GameObject* at = hovered; at && !IsAncestorOrSelf(at, old); at = ParentObject(at)) {
    detail::Execute<IPointerEnterHandler>(
        at, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

void StandaloneInputModule::ProcessDrag(EventSystem& system, PointerEventData& data) {
  GameObject* dragTarget = data.pointerDrag();
  if (!dragTarget) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(system.pixelDragThreshold());
    // Measured from the press position, so slow movement adds up. Squares avoid a root: with a
    // threshold of 10, a move of (6, 8) gives 100 against 100 and starts the drag.
    if ((data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
    detail::Execute<IBeginDragHandler>(dragTarget,
                                       [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
    // A drag takes over the press: the pressed control lets go and no click follows.
    if (data.pointerPress() != dragTarget) {
      // An object that takes both press and drag skips this and gets its OnPointerUp at the
      // release.
      detail::Execute<IPointerUpHandler>(data.pointerPress(),
                                         [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.pointerPress_ = nullptr;
      data.rawPointerPress_ = nullptr;
    }
    data.eligibleForClick = false;
  }
  // A pointer held still during a drag sends no OnDrag.
  if (data.IsPointerMoving()) {
    detail::Execute<IDragHandler>(dragTarget, [&data](IDragHandler& h) { h.OnDrag(data); });
  }
}

// Once enabled again, every pointer starts as newly created, with a zero delta.
void StandaloneInputModule::OnDisable() { pointers_.clear(); }

void StandaloneInputModule::Fields(FieldVisitor& v) { v("forceModuleActive", forceModuleActive_); }

}  // namespace engine
