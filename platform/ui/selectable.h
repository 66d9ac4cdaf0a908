// Controls: the selectable base (interactable, colour tint), buttons, toggles and toggle groups.
//
//   button->onClick().AddListener([] { ... });
//   toggle->onValueChanged().AddListener([](bool on) { ... });
//   toggle->SetIsOnWithoutNotify(true);   // listeners are not called
#pragma once

#include <vector>

#include "platform/objects/scene_event.h"
#include "platform/ui/events.h"
#include "platform/ui/graphic.h"

namespace engine {

class ToggleGroup;

// The tints of a control's states; the target graphic takes the colour of the current one.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1.0f);
  Color pressedColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 1.0f);
  Color selectedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1.0f);
  Color disabledColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f);
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  void Fields(FieldVisitor& v);
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  // A control that is not interactable ignores taps and shows its disabled tint.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable itself and not locked by a canvas group above it.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);
  Image* image() const { return dynamic_cast<Image*>(targetGraphic()); }
  SelectionState currentSelectionState() const;
  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Shows the current state on the target graphic.
  void UpdateTint();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  // Raised on a click while the button is active and interactable.
  SceneEvent<>& onClick() { return onClick_; }
  void OnPointerClick(PointerEventData& eventData) override;
  void Fields(FieldVisitor& v) override;

 private:
  SceneEvent<> onClick_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  // Sets the state and, when it changed, tells the listeners (and the group).
  void SetIsOn(bool on);
  // Sets the state without telling anyone (the group still keeps one toggle on).
  void SetIsOnWithoutNotify(bool on);
  SceneEvent<bool>& onValueChanged() { return onValueChanged_; }
  // The check mark: shown while on.
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* group() const { return group_.get(); }
  // Leaves the old group and joins the new one (null: none).
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowMark();
  bool isOn_ = false;
  SceneEvent<bool> onValueChanged_;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Switches the others off (telling their listeners unless `notify` is false).
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Switches every toggle off, even when switching off is not allowed.
  void SetAllTogglesOff(bool notify = true);
  // Without switching off allowed, switches the first toggle on when none is.
  void EnsureValidState();

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;

 private:
  friend class Toggle;
  bool AnyOtherOn(const Toggle* toggle) const;
  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine

NL_ENUM_NAMES(engine::Selectable::Transition, None, ColorTint);
