// Selectable (interactable, colour tint, selection) and Button.
#include "platform/ui/selectable.h"

#include "platform/ui/canvas.h"

namespace engine {

// Derives one visual state from the interactable, pressed, selected and hovered flags and fades
// the target graphic to that state's colour. The pointer and selection handlers change a flag and
// then call UpdateTint, which works out the state afresh, so the order of events needs no
// transition table. Button adds a click event on top, sent only while it is enabled and
// interactable.
NL_REGISTER_COMPONENT(Selectable, "engine");
NL_REGISTER_COMPONENT(Button, "engine");

void ColorBlock::Fields(FieldVisitor& v) {
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("selectedColor", selectedColor);
  v("disabledColor", disabledColor);
  v("colorMultiplier", colorMultiplier);
  v("fadeDuration", fadeDuration);
}

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  // A press under way is dropped, so enabling the control again does not show it as still pressed.
  if (!value) pressed_ = false;
  UpdateTint();
}

// Both the control's own flag and the canvas groups' answer for its object must allow interaction.
bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::InteractableOf(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  UpdateTint();
}

// The order is the priority when several flags hold: a control that is pressed, selected and
// hovered shows as pressed, and a disabled one ignores all three.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateTint() {
  Graphic* graphic = targetGraphic();
  if (!graphic || transition_ != Transition::ColorTint) return;
  Color tint = colors_.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      tint = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      break;
  }
  // The multiplier scales the chosen colour before the fade, so it applies to every state alike.
  graphic->CrossFadeColor(tint * colors_.colorMultiplier, colors_.fadeDuration, true, true);
}

void Selectable::Select() {
  if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Select();
  UpdateTint();
}

// Releases without asking IsInteractable, so a control disabled during the press does not stay
// pressed.
void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
  pressed_ = false;
  UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
  hovered_ = true;
  UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
  hovered_ = false;
  UpdateTint();
}

void Selectable::OnSelect() {
  selected_ = true;
  UpdateTint();
}

void Selectable::OnDeselect() {
  selected_ = false;
  UpdateTint();
}

void Selectable::Awake() {
  // A graphic that is already assigned wins; otherwise one on the same object is used, if there is
  // one.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
  // Pointer flags are cleared here so that stale ones do not colour the control when it is enabled
  // again.
  pressed_ = hovered_ = false;
  // Gives up the selection only if this object holds it, leaving another control's selection
  // alone.
  if (EventSystem* system = EventSystem::current();
      system && system->currentSelectedGameObject() == gameObject()) {
    system->SetSelectedGameObject(nullptr);
  }
}

void Selectable::Fields(FieldVisitor& v) {
  v("interactable", interactable_);
  v("transition", transition_);
  v("colors", colors_);
  v("targetGraphic", targetGraphic_);
}

// ---- Button ----------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("onClick", onClick_);
}

}  // namespace engine
