/*
 * Looks clips up by lower-cased name and turns a finished load into the current language. A
 * derived storage fills the tables through AddSound, then calls SetReadyLanguage to start the
 * texts and tell listeners.
 */
#include "localization/storage/localization_storage.h"

#include <stdexcept>

#include "foundation/diagnostics/kedo_debug.h"
#include "localization/languages.h"
#include "localization/localization_manager.h"
#include "platform/static_state.h"

namespace Kedo {

SafeEvent<void(Language)>& LocalizationStorage::OnLanguageLoaded() {
  static SafeEvent<void(Language)> event;
  return event;
}

// Clears the listeners but keeps the event object, so the pointer lent to Languages stays valid.
NL_STATIC_RESET([] { LocalizationStorage::OnLanguageLoaded().Clear(); });

std::string LocalizationStorage::Key(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    // Only A to Z change: "Good Night" becomes "good night", while accented letters keep their
    // case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

void LocalizationStorage::InitLanguage() { InitLanguage(Languages::DetectLanguage(true)); }

Language LocalizationStorage::GetLoadedLang() const {
  return loaded_lang != Language::None ? loaded_lang : Languages::DetectLanguage(false);
}

bool LocalizationStorage::Find(const SoundTable& table, std::string_view name,
                               engine::AudioClip*& clip) {
  const auto found = table.find(Key(name));
  // An entry whose clip has been unloaded counts as missing, and `clip` is left untouched.
  if (found == table.end() || !found->second) return false;
  clip = found->second.get();
  return true;
}

bool LocalizationStorage::TryGetSoundLang(std::string_view name, engine::AudioClip*& clip) const {
  return Find(language_sounds, name, clip);
}

bool LocalizationStorage::TryGetSoundNonLang(std::string_view name,
                                             engine::AudioClip*& clip) const {
  if (nonlanguage_sounds.empty()) {
    clip = nullptr;
    return true;
  }
  return Find(nonlanguage_sounds, name, clip);
}

void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
  // Recorded first, so text loading and listeners that ask for the language already get the new
  // one.
  loaded_lang = lang;
  if (lang == Language::None) return;
  LocalizationManager::InitLanguageText(lang);
  if (save) Languages::SaveSetting(lang);
  OnLanguageLoaded().Invoke(lang);
}

void LocalizationStorage::AddSound(engine::AudioClip* clip, SoundTable& table) {
  if (!clip) return;
  const std::string key = Key(clip->name());
  // The first clip stays: after "Door", a clip named "door" has the same key and is only reported,
  // not thrown on.
  if (!table.emplace(key, engine::Ref<engine::AudioClip>(clip)).second) {
    KedoDebugExtensions::Exception(
        KedoDebug::Localization, "Can't add sound [" + clip->name() + "]",
        std::invalid_argument("An item with the same key has already been added. Key: " + key));
  }
}

}  // namespace Kedo
