// Bases of the framework's tappable controls.
//
// PointerClickBase: a tap on the object calls Click, unless a selectable on the same object is
// not interactable. PointerClickHandler: the same as an event. ButtonClickHandler and
// ToggleButton route a button's clicks and a toggle's changes to one method each; both keep
// animating on real time and, with center_pivot, put their pivot in the middle (for scaling).
#pragma once

#include "foundation/scheduling/safe_event.h"
#include "platform/ui.h"

namespace Kedo {

class PointerClickBase : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Selectable> selectable;

  void Awake() override;
  void OnPointerClick(engine::PointerEventData& eventData) final;

 protected:
  virtual void Click(engine::PointerEventData& eventData) = 0;
};

class PointerClickHandler : public PointerClickBase {
 public:
  using Listener = SafeEvent<void(engine::PointerEventData&)>::Listener;
  SafeEvent<void(engine::PointerEventData&)> click;

  // Adds a listener; returns this handler.
  PointerClickHandler* OnClick(Listener listener);

 protected:
  void Click(engine::PointerEventData& eventData) override { click.Invoke(eventData); }
};

class ButtonClickHandler : public engine::Behaviour {
 public:
  bool center_pivot = true;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::RectTransform> rectTransform;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override { v("center_pivot", center_pivot); }

 protected:
  virtual void OnButtonClick() = 0;

 private:
  void HandleClick() { OnButtonClick(); }
};

class ToggleButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::RectTransform> rectTransform;
  bool center_pivot = true;

  // Sets the toggle as a user change would (listeners are told).
  void SetToggle(bool param);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override { v("center_pivot", center_pivot); }

 protected:
  virtual void OnValueChanged(bool /*val*/) {}

 private:
  void HandleValueChanged(bool val) { OnValueChanged(val); }
};

}  // namespace Kedo
