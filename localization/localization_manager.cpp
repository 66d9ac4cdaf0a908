/*
 * Serves texts and sounds from one shared state: the storage holding the clips and the text table
 * in use. A language change goes to the storage, which calls InitLanguageText once the language is
 * ready; that starts a loadable whose result comes back to OnTextResult, where the new table
 * replaces the old and listeners are told. Until then lookups are answered from the former table.
 * Initialize has to supply a storage first: before that, sound requests and language changes log
 * an error, while GetLanguage falls back to detection.
 */
#include "localization/localization_manager.h"

#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/settings/kedo_settings.h"
#include "localization/languages.h"
#include "localization/text/loadable_lang_text.h"
#include "platform/static_state.h"
#include "platform/text.h"
#include "scenes/loader/scene_loader_base.h"

namespace Kedo {
namespace {

struct State {
  std::shared_ptr<LocalizationStorage> storage;
  std::shared_ptr<LocalizationText> localization_text;
  // The language whose table is wanted now: a table for any other is out of date on arrival.
  Language wanted_text_lang = Language::None;
  // Weak, so this state does not keep a finished loadable alive; when it is gone, lock() gives
  // null and there is nothing to cancel.
  std::weak_ptr<LoadableLangText> loading;
  SafeEvent<void(Language)> onTextLoaded;
};

State& S() {
  static State state;
  return state;
}

// The reset also returns the wanted language to None, so a table requested before it is dropped if
// it arrives afterwards.
NL_STATIC_RESET([] { S() = State{}; });

const KedoSettingsData& Settings() { return KedoSettings::settings(); }

// Han characters take the forms of the language being read.
void ShowHanFormsOf(Language lang) {
  switch (lang) {
    case Language::Japanese:
      engine::Font::SetCjkLanguage("ja");
      break;
    case Language::Korean:
      engine::Font::SetCjkLanguage("ko");
      break;
    case Language::Taiwanese:
      engine::Font::SetCjkLanguage("zh-Hant");
      break;
    // Set for languages without Han characters too; otherwise a switch from Japanese to English
    // would leave the Japanese forms in place.
    default:
      engine::Font::SetCjkLanguage("zh-Hans");
      break;
  }
}

void OnTextResult(std::shared_ptr<LocalizationText> table, bool success, Language lang) {
  State& state = S();
  if (lang != state.wanted_text_lang) {
    KedoDebugExtensions::Log(
        KedoDebug::Localization,
        "Text file for " + engine::EnumName(lang) + " arrived after a language change; dropped");
    return;
  }
  if (success && table) {
    // Stamped before listeners run, since loaded_text_lang() reads it and InitLanguageText
    // compares against it to skip a needless load.
    table->loaded_lang = lang;
    state.localization_text = std::move(table);
    // Raised after the table is in place, so a listener that asks for its text again gets the new
    // language.
    state.onTextLoaded.Invoke(lang);
    return;
  }
  const Language main = Languages::GetMainLanguage();
  // The comparison ends the fallback: if German fails and English is the main language, English is
  // requested, and if that fails too nothing more is tried. When the English table is still the
  // one in use, the request loads nothing and raises no event.
  if (lang != main) LocalizationManager::InitLanguageText(main);
  KedoDebugExtensions::Warning(KedoDebug::Localization,
                               "Text file for " + engine::EnumName(lang) + " not found !");
}

// Languages reaches the current language through the manager: linked from the start, and again
// whenever the process state is reset (a test may have lent Languages a manager of its own).
void LinkLanguages() {
  Languages::SetManager({&LocalizationManager::GetLanguage, &LocalizationManager::SetLanguage,
                         &LocalizationStorage::OnLanguageLoaded()});
}
[[maybe_unused]] const bool linked = [] {
  LinkLanguages();
  return true;
}();
NL_STATIC_RESET(LinkLanguages);

}  // namespace

void LocalizationManager::Initialize(std::shared_ptr<LocalizationStorage> storage_handler,
                                     Language target) {
  // Stored before loading starts, because listeners called during InitLanguage reach the clips and
  // the language through this state.
  S().storage = std::move(storage_handler);
  if (!S().storage) return;
  if (target != Language::None) {
    S().storage->InitLanguage(target);
  } else {
    S().storage->InitLanguage();
  }
}

void LocalizationManager::SetLanguage(Language lang) {
  if (!S().storage) {
    KedoDebugExtensions::Error(
        KedoDebug::Localization,
        "You try to set the language " + engine::EnumName(lang) + " early. " + earlyTryMessage);
    return;
  }
  S().storage->InitLanguage(lang);
}

Language LocalizationManager::GetLanguage() {
  // Detection is called directly: Languages::GetLanguage is linked to this method and would call
  // it again without end.
  if (!S().storage || !S().storage->IsLanguageReady()) return Languages::DetectLanguage(false);
  return S().storage->GetLoadedLang();
}

std::string LocalizationManager::GetString(std::string_view key, std::string_view defValue) {
  if (S().localization_text) return S().localization_text->Get(key, defValue);
  // A project with no text format has no table to wait for, so the default is returned without an
  // error.
  if (Settings().locale_text_format != TextFormat::none) {
    KedoDebugExtensions::Error(
        KedoDebug::Localization,
        "You try to get the string [" + std::string(key) + "] early. " + earlyTryMessage);
  }
  return std::string(defValue);
}

std::string LocalizationManager::GetString(std::string_view key) {
  return GetString(key, LocalizationText::empty);
}

engine::AudioClip* LocalizationManager::GetSound(std::string_view name) {
  LocalizationStorage* storage = S().storage.get();
  if (!storage) {
    KedoDebugExtensions::Error(
        KedoDebug::Localization,
        "You try to get the AudioClip [" + std::string(name) + "] early. " + earlyTryMessage);
    return nullptr;
  }
  engine::AudioClip* clip = nullptr;
  // The language table is asked first, so a voiced clip wins over a common one of the same name.
  if (storage->TryGetSoundLang(name, clip)) return clip;
  // True does not promise a clip: when the language-independent table is empty, null is returned
  // here and the error below is not logged.
  if (storage->TryGetSoundNonLang(name, clip)) return clip;
  KedoDebugExtensions::Error(KedoDebug::Localization,
                             "Sound [" + std::string(name) + "] not found!");
  return nullptr;
}

void LocalizationManager::AddSound(engine::AudioClip* clip, bool multilanguage) {
  if (!clip) {
    KedoDebugExtensions::Error(KedoDebug::Localization, "You try to add the NULL AudioClip");
    return;
  }
  LocalizationStorage* storage = S().storage.get();
  if (!storage) {
    KedoDebugExtensions::Error(
        KedoDebug::Localization,
        "You try to add the AudioClip [" + clip->name() + "] early. " + earlyTryMessage);
    return;
  }
  // With the resource-folder storage, a clip added to the language table lasts only until the next
  // language switch, which clears that table.
  LocalizationStorage::AddSound(
      clip, multilanguage ? storage->language_sounds : storage->nonlanguage_sounds);
}

std::string LocalizationManager::FileExtension(TextFormat format) {
  switch (format) {
    case TextFormat::JsonSingleRoot:
    case TextFormat::JsonSeveralRoot:
      return ".json";
    case TextFormat::XmlSingleRoot:
    case TextFormat::XmlSeveralRoot:
      return ".xml";
    default:
      return "";
  }
}

const std::shared_ptr<LocalizationText>& LocalizationManager::localization_text() {
  return S().localization_text;
}

LocalizationStorage* LocalizationManager::storage() { return S().storage.get(); }

Language LocalizationManager::loaded_text_lang() {
  return S().localization_text ? S().localization_text->loaded_lang : Language::None;
}

SafeEvent<void(Language)>& LocalizationManager::OnTextLoaded() { return S().onTextLoaded; }

void LocalizationManager::InitLanguageText(Language lang) {
  // Comes before the format test, so projects without text files still get the right character
  // forms.
  ShowHanFormsOf(lang);
  const TextFormat format = Settings().locale_text_format;
  if (format == TextFormat::none) return;
  State& state = S();
  // A table still on its way for another language is no longer wanted.
  state.wanted_text_lang = lang;
  if (auto previous = state.loading.lock(); previous && !previous->isDone()) {
    // Should a result still be delivered after this, OnTextResult drops it by its language.
    SceneLoaderBase::RemoveLoadable(std::static_pointer_cast<ILoadable>(previous));
  }
  state.loading.reset();
  // Tested after the cancelling on purpose: with Russian loaded and German on its way, asking for
  // Russian again stops German and keeps the present table.
  if (loaded_text_lang() == lang) return;
  auto loadable = std::make_shared<LoadableLangText>(Settings().localized_text_path, format,
                                                     &OnTextResult, lang);
  // Recorded before loading starts: if a failure is reported during the start, the fallback
  // request stores its own loadable here, and a later assignment would overwrite it.
  state.loading = loadable;
  if (!loadable->isDone()) loadable->LoadOnZeroScene();  // done already: a format it cannot read
}

}  // namespace Kedo
