// Toggle and ToggleGroup.
#include <algorithm>

#include "platform/ui/selectable.h"

namespace engine {

// Keeps an on/off value with a fading mark, and lets a group hold its toggles to one choice.
// Toggle::Set is the main path: it checks the group's rule, stores the value, has the group switch
// the others off, then updates the mark and notifies. Toggles join the group when enabled and
// leave it when disabled, so the group's checks cover just the registered ones.
NL_REGISTER_COMPONENT(Toggle, "engine");
NL_REGISTER_COMPONENT(ToggleGroup, "engine");

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = group();
  // The last toggle on in a group that must keep one stays on.
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff() && isActiveAndEnabled() &&
      !g->AnyOtherOn(this))
    return;
  isOn_ = on;
  // Runs after isOn_ is stored and before this toggle's own event, so by then the others are off
  // and have sent theirs.
  if (on && g && g->isActiveAndEnabled() && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  ShowMark();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowMark() {
  if (Graphic* mark = graphic()) mark->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.1f, true);
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowMark();
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaves the old group before the reference is replaced, since afterwards it could no longer be
  // reached.
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    // A toggle that arrives switched on takes over and turns the group's others off.
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group()) {
    g->RegisterToggle(this);
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
  }
  ShowMark();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("isOn", isOn_);
  v("onValueChanged", onValueChanged_);
  v("graphic", graphic_);
  v("group", group_);
}

// ---- ToggleGroup -----------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  // SetGroup and OnEnable can both register the same toggle; the scan keeps it in the list once.
  for (const auto& t : toggles_) {
    if (t.get() == toggle) return;
  }
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also sweeps out references whose toggle no longer exists.
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  const auto toggles = toggles_;  // a listener may change the group
  for (const auto& t : toggles) {
    if (!t || t.get() == toggle || !t->isOn_) continue;
    // Written directly rather than through Set, so the group's rule is not asked again while the
    // choice is changing hands.
    t->isOn_ = false;
    t->ShowMark();
    if (notify) t->onValueChanged_.Invoke(false);
  }
}

bool ToggleGroup::AnyOtherOn(const Toggle* toggle) const {
  return std::any_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) {
    return t && t.get() != toggle && t->isOn();
  });
}

// Passing null excludes no toggle, so the whole list is checked.
bool ToggleGroup::AnyTogglesOn() const { return AnyOtherOn(nullptr); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& t : toggles_) {
    if (t && t->isOn()) on.push_back(t.get());
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff_;
  // Set refuses to switch off the last toggle of a group that must keep one, so the rule is lifted
  // for the loop and then restored.
  allowSwitchOff_ = true;
  // Iterates over a copy because listeners called by Set may register or unregister toggles.
  const auto toggles = toggles_;
  for (const auto& t : toggles) {
    if (t) t->Set(false, notify);
  }
  allowSwitchOff_ = allowed;
}

// When one choice is required and none is on, the first registered toggle is switched on and its
// listeners are notified. An empty group is left alone.
void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff_ || AnyTogglesOn() || toggles_.empty()) return;
  if (Toggle* first = toggles_.front().get()) first->SetIsOn(true);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::Fields(FieldVisitor& v) { v("allowSwitchOff", allowSwitchOff_); }

}  // namespace engine
