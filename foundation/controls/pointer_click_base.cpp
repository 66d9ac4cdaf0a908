/*
 * Connects taps, button clicks and toggle changes to overridable methods. The pointer classes
 * receive the event directly and filter it by the selectable found in Awake. The button and toggle
 * classes instead subscribe to the control's own event in Awake and unsubscribe in OnDestroy, so a
 * subclass that overrides either must call the base version.
 */
#include "foundation/controls/pointer_click_base.h"

#include "foundation/controls/rect_transform_utils.h"
#include "platform/animation.h"

namespace Kedo {

NL_REGISTER_COMPONENT(PointerClickHandler, "Kedo");

namespace {
// Controls keep animating while the game is paused.
void AnimateOnRealTime(engine::Component* control) {
  // Unscaled time ignores the time scale, so a time scale of 0 does not freeze the animation.
  // Controls without an animator are left as they are.
  if (auto* animator = control->GetComponent<engine::Animator>()) {
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  }
}
}  // namespace

// ---- PointerClickBase ------------------------------------------------------------------------

void PointerClickBase::Awake() { selectable = GetComponent<engine::Selectable>(); }

void PointerClickBase::OnPointerClick(engine::PointerEventData& eventData) {
  // An object without a selectable accepts the tap; only one that is present and not interactable
  // blocks it.
  if (selectable && !selectable->interactable()) return;
  Click(eventData);
}

PointerClickHandler* PointerClickHandler::OnClick(Listener listener) {
  click += std::move(listener);
  // Returning the handler lets calls be chained.
  return this;
}

// ---- ButtonClickHandler ----------------------------------------------------------------------

void ButtonClickHandler::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  button = GetComponent<engine::Button>();
  // OnDestroy must pass the same object and method to NL_BIND, as that pair is what identifies the
  // listener to remove.
  if (button) button->onClick().AddListener(NL_BIND(this, &ButtonClickHandler::HandleClick));
  AnimateOnRealTime(this);
  if (center_pivot) RectTransformUtils::CenterPivot(rectTransform.get());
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
  if (center_pivot) RectTransformUtils::CenterPivot(rectTransform.get());
}

void ToggleButton::OnDestroy() {
  if (toggle)
    toggle->onValueChanged().RemoveListener(NL_BIND(this, &ToggleButton::HandleValueChanged));
}

void ToggleButton::SetToggle(bool param) {
  // The change comes back through HandleValueChanged, so calling this from OnValueChanged can
  // re-enter it.
  if (toggle) toggle->SetIsOn(param);
}

}  // namespace Kedo
