// Pointer events: the event system, its input module, the raycasters that find what lies under
// a pointer, and the handler interfaces that components implement to receive taps.
//
//   class Lamp : public Behaviour, public IPointerClickHandler {
//     void OnPointerClick(PointerEventData& data) override { ... }
//   };
//
// A press goes to the topmost raycast target (overlay canvases by sorting order, then colliders
// seen by a camera's physics raycaster, nearest first); each event goes to the first object from
// the hit upwards whose enabled component handles it. A click is a press and a release on the
// same handler without a drag in between.
#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/physics.h"

namespace engine {

class BaseRaycaster;
class Camera;

struct RaycastResult {
  Ref<GameObject> gameObject;
  BaseRaycaster* module = nullptr;
  float distance = 0.0f;
  int sortingOrder = 0;  // of the canvas (overlay results), 0 for colliders
  int depth = 0;         // drawing position within the canvas, later is higher
  Vector2 screenPosition;
  Vector3 worldPosition;

  bool isValid() const { return gameObject && module; }
};

class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = -1;  // -1 the mouse, else the finger
  InputButton button = InputButton::Left;
  Vector2 position;        // screen pixels, origin bottom left
  Vector2 delta;           // movement since the last frame
  Vector2 pressPosition;   // where the press began
  float clickTime = 0.0f;  // unscaled time of the last click
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool used = false;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  GameObject* pointerEnter() const { return pointerEnter_.get(); }
  // The object that took the press (its down handler, else its click handler).
  GameObject* pointerPress() const { return pointerPress_.get(); }
  // The object the press hit, handler or not.
  GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
  GameObject* pointerDrag() const { return pointerDrag_.get(); }
  GameObject* pointerClick() const { return pointerClick_.get(); }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  void Use() { used = true; }

 private:
  friend class StandaloneInputModule;
  Ref<GameObject> pointerEnter_;
  Ref<GameObject> pointerPress_;
  Ref<GameObject> rawPointerPress_;
  Ref<GameObject> pointerDrag_;
  Ref<GameObject> pointerClick_;
};

// Handler interfaces; the event system calls them on enabled behaviours of active objects.
class IPointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;

 protected:
  ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;

 protected:
  ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;

 protected:
  ~IPointerClickHandler() = default;
};
class IPointerEnterHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;

 protected:
  ~IPointerEnterHandler() = default;
};
class IPointerExitHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;

 protected:
  ~IPointerExitHandler() = default;
};
class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;

 protected:
  ~IBeginDragHandler() = default;
};
class IDragHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;

 protected:
  ~IDragHandler() = default;
};
class IEndDragHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;

 protected:
  ~IEndDragHandler() = default;
};
class ISelectHandler {
 public:
  virtual void OnSelect() = 0;

 protected:
  ~ISelectHandler() = default;
};
class IDeselectHandler {
 public:
  virtual void OnDeselect() = 0;

 protected:
  ~IDeselectHandler() = default;
};

// Finds what lies under a screen point. Enabled raycasters on active objects take part.
class BaseRaycaster : public Behaviour {
 public:
  // Appends the hits under the pointer, topmost first.
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  // Overlay canvases sort above everything a camera sees.
  virtual bool isOverlay() const { return false; }
  // The camera the hits are seen through (null for overlays).
  virtual Camera* eventCamera() const { return nullptr; }

  void OnEnable() override;
  void OnDisable() override;
};

// Hits the graphics of its canvas that are raycast targets.
class GraphicRaycaster : public BaseRaycaster {
 public:
  // False: graphics drawn upside down or turned away still count (there are none in 2D).
  bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
  void SetIgnoreReversedGraphics(bool value) { ignoreReversedGraphics_ = value; }

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  bool isOverlay() const override { return true; }
  void Fields(FieldVisitor& v) override;

 private:
  bool ignoreReversedGraphics_ = true;
};

// On a camera: hits the 3D colliders under the pointer, nearest first.
class PhysicsRaycaster : public BaseRaycaster {
 public:
  LayerMask eventMask() const { return eventMask_; }
  void SetEventMask(LayerMask mask) { eventMask_ = mask; }
  // How far rays reach; 0 or less: the camera's far plane.
  float maxRayDistance() const { return maxRayDistance_; }
  void SetMaxRayDistance(float distance) { maxRayDistance_ = distance; }

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  void Fields(FieldVisitor& v) override;

 protected:
  LayerMask eventMask_ = LayerMask(Physics::DefaultRaycastLayers);
  float maxRayDistance_ = 0.0f;
};

// On a camera: hits the 2D colliders under the pointer, front (lowest z) first.
class Physics2DRaycaster : public PhysicsRaycaster {
 public:
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
};

class EventSystem;

// Turns input into events; the event system runs the first active module on its object.
class BaseInputModule : public Behaviour {
 public:
  virtual void Process(EventSystem& system) = 0;
};

// Mouse and touch: press, release, click and drag, one pointer per finger.
class StandaloneInputModule : public BaseInputModule {
 public:
  // Kept for scene files and system code; the module always runs.
  bool forceModuleActive() const { return forceModuleActive_; }
  void SetForceModuleActive(bool value) { forceModuleActive_ = value; }

  void Process(EventSystem& system) override;
  void Fields(FieldVisitor& v) override;
  void OnDisable() override;

 private:
  PointerEventData& PointerData(int id, bool& created);
  void ProcessPointer(EventSystem& system, PointerEventData& data, bool pressed, bool released);
  void ProcessPress(EventSystem& system, PointerEventData& data);
  void ProcessRelease(PointerEventData& data);
  void ProcessMove(PointerEventData& data, GameObject* hovered);
  void ProcessDrag(EventSystem& system, PointerEventData& data);
  bool forceModuleActive_ = false;
  std::vector<PointerEventData> pointers_;
};

// Routes input to the user interface and the colliders. One is current: the last enabled.
// While none is current and enabled, no pointer events happen at all.
class EventSystem : public Behaviour {
 public:
  // The current event system, or null.
  static EventSystem* current();
  static void SetCurrent(EventSystem* system);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselects the old object and selects the new one (null clears the selection).
  void SetSelectedGameObject(GameObject* object);
  GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
  void SetFirstSelectedGameObject(GameObject* object) { firstSelected_ = object; }
  // Pixels a pointer must move before a press becomes a drag.
  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }
  bool sendNavigationEvents() const { return sendNavigationEvents_; }
  void SetSendNavigationEvents(bool value) { sendNavigationEvents_ = value; }
  // Whether a pointer of the last processed frame is over a hit object.
  bool IsPointerOverGameObject() const { return pointerOverObject_; }

  // Every hit under the pointer, topmost first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class StandaloneInputModule;
  friend struct EventSystemFrame;
  void Process();
  Ref<GameObject> selected_;
  Ref<GameObject> firstSelected_;
  int pixelDragThreshold_ = 10;
  bool sendNavigationEvents_ = true;
  bool pointerOverObject_ = false;
};

// Sends `Handler`'s event to the first object from `start` upwards with an enabled handler;
// returns that object, or null. `call` is invoked as call(handler).
namespace detail {
template <class Handler>
Handler* FindHandler(GameObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* c = object->GetComponentAt(i);
    auto* handler = dynamic_cast<Handler*>(c);
    if (!handler || c->isDying()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    return handler;
  }
  return nullptr;
}
template <class Handler>
GameObject* HandlerObjectUpwards(GameObject* start) {
  for (GameObject* at = start; at;
       at = at->transform()->parent() ? at->transform()->parent()->gameObject() : nullptr) {
    if (FindHandler<Handler>(at)) return at;
  }
  return nullptr;
}
// Calls every enabled handler on `object`; false when there is none.
template <class Handler, class Call>
bool Execute(GameObject* object, Call call) {
  if (!object || !object->activeInHierarchy()) return false;
  std::vector<Handler*> handlers;
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* c = object->GetComponentAt(i);
    auto* handler = dynamic_cast<Handler*>(c);
    if (!handler || c->isDying()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    handlers.push_back(handler);
  }
  for (Handler* handler : handlers) {
    try {
      call(*handler);
    } catch (...) {
      logging::ReportListenerFailure(std::current_exception());
    }
  }
  return !handlers.empty();
}
}  // namespace detail

}  // namespace engine
