#include "localization/ui/lang_toggle.h"

#include "localization/languages.h"

namespace Kedo {

NL_REGISTER_COMPONENT(LangToggle, "Kedo");

void LangToggle::Awake() {
  if (!Languages::IsAvailable(lang)) {
    gameObject()->SetActive(false);
    return;
  }
  toggle_ = gameObject()->GetComponent<engine::Toggle>();
  if (!toggle_) return;
  if (lang == Languages::GetLanguage()) toggle_->SetIsOn(true);
  toggle_->onValueChanged().AddListener(NL_BIND(this, &LangToggle::OnValueChanged));
}

void LangToggle::OnDestroy() {
  if (toggle_) toggle_->onValueChanged().RemoveListener(NL_BIND(this, &LangToggle::OnValueChanged));
}

// Switching off is the group's doing when another language is chosen: nothing to do.
void LangToggle::OnValueChanged(bool on) {
  if (on) Languages::SetLanguage(lang);
}

}  // namespace Kedo
