/*
 * Decides which language to run in and passes reads and changes of it on to the manager lent
 * through SetManager. Detection tries the saved preference first, then the device language; when
 * the result must be one the project offers, it goes on to a related language and last to the main
 * one. Each part of the lent manager is tested before use, so a part left empty leads to
 * detection, a bare log line or nothing at all. Saving is a separate step: SetLanguage itself
 * writes no preference.
 */
#include "localization/languages.h"

#include <algorithm>
#include <array>

#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/next_frame_call.h"
#include "foundation/settings/kedo_settings.h"
#include "platform/android.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace Kedo {
namespace {

// Built on first use, because the localization manager lends itself from a static initializer that
// may run before this file's own statics are ready.
Languages::Manager& TheManager() {
  static Languages::Manager manager;
  return manager;
}

bool Contains(const std::vector<Language>& list, Language lang) {
  return std::find(list.begin(), list.end(), lang) != list.end();
}

std::string Name(Language lang) { return engine::EnumName(lang); }

// The device language's English name from java.util.Locale (e.g. "Hindi").
std::string AndroidDisplayLanguage() {
  engine::AndroidJavaClass locale("java/util/Locale");
  const auto current = locale.CallStatic<engine::AndroidJavaObject>("getDefault");
  // Passing Locale.US asks for the English name whatever language the device is set to; a name in
  // the device's own script would match no enumerator.
  const auto us = locale.GetStatic<engine::AndroidJavaObject>("US");
  return current.Call<std::string>("getDisplayLanguage", us);
}

Language LanguageOfAndroidLocale() {
  try {
    // A name that matches no enumerator gives an empty optional, so it ends as English without
    // reaching the handler.
    return engine::ParseEnum<Language>(AndroidDisplayLanguage(), true).value_or(Language::English);
  } catch (const std::exception& e) {
    // Detection must end with some language: the device then counts as English.
    KedoDebugExtensions::Exception(KedoDebug::Localization, "Device language", e);
    return Language::English;
  }
}

}  // namespace

// The event is held by plain pointer, so it must outlive its stay here.
void Languages::SetManager(Manager manager) { TheManager() = std::move(manager); }

const std::vector<Language>& Languages::available_languages() {
  return KedoSettings::settings().available_languages;
}

bool Languages::IsAvailable(Language lang) { return Contains(available_languages(), lang); }

int Languages::IndexOfLocalStorage(Language lang) {
  if (lang == Language::None) return -1;
  const auto& list = KedoSettings::settings().localized_local_storage;
  const auto it = std::find(list.begin(), list.end(), lang);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// DetectLanguage reads this number back under the same key on a later start.
void Languages::SaveSetting(Language lang) {
  engine::Prefs::SetInt(settings_lang_pref, static_cast<int>(lang));
  NextFrameCall::SavePrefs();
}

void Languages::SetLanguage(Language lang) {
  KedoDebugExtensions::Log(KedoDebug::Localization, "SetLanguage: " + Name(lang));
  if (TheManager().set_language) TheManager().set_language(lang);
}

void Languages::SetLanguageByName(std::string_view lname) {
  for (Language lang : available_languages()) {
    if (Name(lang) == lname) {
      SetLanguage(lang);
      return;
    }
  }
}

Language Languages::GetLanguage() {
  if (TheManager().get_language) return TheManager().get_language();
  // With false, the answer may be a device language the project does not offer.
  return DetectLanguage(false);
}

std::string Languages::GetLanguageName() { return Name(GetLanguage()); }

Language Languages::GetMainLanguage() {
  const auto& list = available_languages();
  // The empty test comes first, so front() below is reached only with at least one entry.
  if (list.empty() || Contains(list, Language::English)) return Language::English;
  return list.front();
}

// With English, Russian and Chinese offered, Russian gives Chinese and Chinese wraps to English.
// An empty list leaves at the not-found return, before front() is touched.
Language Languages::GetNextLanguage() {
  const auto& list = available_languages();
  const Language current = GetLanguage();
  const auto it = std::find(list.begin(), list.end(), current);
  if (it == list.end()) return current;
  return std::next(it) == list.end() ? list.front() : *std::next(it);
}

Language Languages::GetSystemLanguage() {
  const Language lang = GetOSLanguage();
  KedoDebugExtensions::Log(KedoDebug::Localization, "Device language is " + Name(lang));
  return lang;
}

Language Languages::GetOSLanguage() {
  using engine::SystemLanguage;
  const SystemLanguage system = engine::SystemInfo::systemLanguage();
  switch (system) {
    case SystemLanguage::Catalan:
      return Language::Spanish;
    case SystemLanguage::Unknown:
      // Languages without an engine number are named by the platform, where it can.
      if (engine::Application::platform() == engine::RuntimePlatform::Android)
        return LanguageOfAndroidLocale();
      return Language::English;
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      return Language::Chinese;
    default:
      // 1..39 are the same numbers; the engine's 0 (Afrikaans) has no language here.
      return static_cast<Language>(static_cast<int>(system));
  }
}

Language Languages::DetectLanguage(bool checkAvailable) {
  const auto saved = static_cast<Language>(
      engine::Prefs::GetInt(settings_lang_pref, static_cast<int>(Language::None)));
  // A saved language that the project no longer offers is passed over, and detection starts
  // afresh.
  if (saved != Language::None && IsAvailable(saved)) return saved;
  Language lang = GetSystemLanguage();
  if (checkAvailable && !IsAvailable(lang)) {
    // A Ukrainian device becomes Russian where Russian is offered. With only English and German
    // offered, Russian fails the second test and the main language, English, is taken.
    lang = GetOverrideLanguage(lang);
    if (!IsAvailable(lang)) lang = GetMainLanguage();
  }
  return lang;
}

Language Languages::GetOverrideLanguage(Language target) {
  switch (target) {
    case Language::Belarusian:
    case Language::Latvian:
    case Language::Lithuanian:
    case Language::Ukrainian:
      return Language::Russian;
    default:
      return target;
  }
}

bool Languages::IsMuslim() {
  static constexpr std::array muslim{Language::Arabic, Language::Indonesian, Language::Turkish,
                                     Language::Kazakh};
  // Asks the device, not the saved or loaded language, so switching language in the application
  // does not change the answer.
  const Language lang = GetOSLanguage();
  return std::find(muslim.begin(), muslim.end(), lang) != muslim.end();
}

void Languages::AddOnLangChange(LangChangeListener listener) {
  // A listener that comes while no event is lent is dropped, not queued, so register after
  // SetManager.
  if (auto* event = TheManager().language_loaded) *event += std::move(listener);
}

void Languages::RemoveOnLangChange(const LangChangeListener& listener) {
  if (auto* event = TheManager().language_loaded) *event -= listener;
}

}  // namespace Kedo
