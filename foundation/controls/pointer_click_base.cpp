#include "foundation/controls/pointer_click_base.h"

#include "platform/animation.h"

namespace Kedo {

namespace {
// Controls keep animating while the game is paused.
void AnimateOnRealTime(engine::Component* control) {
  if (auto* animator = control->GetComponent<engine::Animator>()) {
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  }
}
}  // namespace

void CenterPivot(engine::RectTransform* rect) {
  if (!rect) return;
  const engine::Vector2 size = rect->rect().size();
  const engine::Vector2 shift = engine::Vector2(0.5f, 0.5f) - rect->pivot();
  rect->SetPivot(engine::Vector2(0.5f, 0.5f));
  rect->SetAnchoredPosition(rect->anchoredPosition() +
                            engine::Vector2(shift.x * size.x, shift.y * size.y));
}

// ---- PointerClickBase ------------------------------------------------------------------------

void PointerClickBase::Awake() { selectable = GetComponent<engine::Selectable>(); }

void PointerClickBase::OnPointerClick(engine::PointerEventData& eventData) {
  if (selectable && !selectable->interactable()) return;
  Click(eventData);
}

PointerClickHandler* PointerClickHandler::OnClick(Listener listener) {
  click += std::move(listener);
  return this;
}

// ---- ButtonClickHandler ----------------------------------------------------------------------

void ButtonClickHandler::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  button = GetComponent<engine::Button>();
  if (button) button->onClick().AddListener(NL_BIND(this, &ButtonClickHandler::HandleClick));
  AnimateOnRealTime(this);
  if (center_pivot) CenterPivot(rectTransform.get());
}

void ButtonClickHandler::OnDestroy() {
  if (button) button->onClick().RemoveListener(NL_BIND(this, &ButtonClickHandler::HandleClick));
}

// ---- ToggleButton ----------------------------------------------------------------------------

void ToggleButton::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  toggle = GetComponent<engine::Toggle>();
  if (toggle)
    toggle->onValueChanged().AddListener(NL_BIND(this, &ToggleButton::HandleValueChanged));
  AnimateOnRealTime(this);
  if (center_pivot) CenterPivot(rectTransform.get());
}

void ToggleButton::OnDestroy() {
  if (toggle)
    toggle->onValueChanged().RemoveListener(NL_BIND(this, &ToggleButton::HandleValueChanged));
}

void ToggleButton::SetToggle(bool param) {
  if (toggle) toggle->SetIsOn(param);
}

}  // namespace Kedo
