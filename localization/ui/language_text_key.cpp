/*
 * Takes the element's own caption as the fallback once, then rewrites the element from the key at
 * each enable and at each language or text event while enabled.
 */
#include "localization/ui/language_text_key.h"

#include "foundation/diagnostics/kedo_debug.h"
#include "localization/localization_manager.h"

namespace Kedo {

NL_REGISTER_COMPONENT(LanguageTextKey, "Kedo");

void LanguageTextKey::Awake() {
  if (gameObject()->GetComponents<LanguageTextKey>().front() != this) {
    KedoDebugExtensions::Warning(
        KedoDebug::Localization,
        "LanguageTextKey: one per object; the second on " + gameObject()->name() + " is removed");
    engine::Object::Destroy(this);
    return;
  }
  text_ = gameObject()->GetComponent<engine::Text>();
}

void LanguageTextKey::OnEnable() {
  Refresh(Language::None);
  LocalizationManager::OnLanguageLoaded() += NL_BIND(this, &LanguageTextKey::Refresh);
  LocalizationManager::OnTextLoaded() += NL_BIND(this, &LanguageTextKey::Refresh);
}

void LanguageTextKey::OnDisable() {
  LocalizationManager::OnLanguageLoaded() -= NL_BIND(this, &LanguageTextKey::Refresh);
  LocalizationManager::OnTextLoaded() -= NL_BIND(this, &LanguageTextKey::Refresh);
}

void LanguageTextKey::Refresh(Language /*any_lang*/) {
  // Nothing to write to: the object has no text element, or this is a surplus component that Awake
  // turned away before looking for one.
  if (!text_) return;
  if (!defaultTaken_) {
    // Marked on the first pass, because later the element shows a translation, which must not be
    // mistaken for the authored default.
    defaultTaken_ = true;
    if (defaultValue.empty()) defaultValue = text_->text();
  }
  text_->SetText(LocalizationManager::GetString(text_key, defaultValue));
}

}  // namespace Kedo
