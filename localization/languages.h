// Which language the application speaks: the languages the project offers, the choice on a first
// start (saved choice, device language, fallbacks), and the next language of a cycle.
//
//   Language lang = Languages::DetectLanguage(true);   // what to load when nothing is loaded
//   Languages::SetLanguage(Languages::GetNextLanguage());
//
// The current language itself lives in the localization manager, which links itself in with
// Languages::SetManager when it starts; until then GetLanguage() is the detected language and
// SetLanguage only logs. The Language enumeration is the settings' own (its numbers are stored),
// so it sits with the settings in the foundation.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/scheduling/safe_event.h"
#include "foundation/settings/language.h"

namespace Kedo {

class Languages {
 public:
  static constexpr const char* settings_lang_pref = "CurrentLanguage";
  using LangChangeListener = SafeEvent<void(Language)>::Listener;

  // What the localization manager lends: its current language, its loading of a language, and
  // its language-loaded event.
  struct Manager {
    std::function<Language()> get_language;
    std::function<void(Language)> set_language;
    SafeEvent<void(Language)>* language_loaded = nullptr;
  };
  static void SetManager(Manager manager);

  // The project's offered languages, in offer order.
  static const std::vector<Language>& available_languages();
  static bool IsAvailable(Language lang);
  // Position in the settings' localized_local_storage; -1 when absent or None.
  static int IndexOfLocalStorage(Language lang);
  static bool IsLocalStorage(Language lang) { return IndexOfLocalStorage(lang) >= 0; }

  // Stores the language in use; the store is flushed at the next frame.
  static void SaveSetting(Language lang);
  // Asks the localization manager to load `lang`.
  static void SetLanguage(Language lang);
  // The first offered language whose name is exactly `lname`; nothing when none is.
  static void SetLanguageByName(std::string_view lname);
  static Language GetLanguage();
  static std::string GetLanguageName();
  // English when offered (or nothing is), else the first offered language.
  static Language GetMainLanguage();
  // The offered language after the current one, round; the current one when it is not offered.
  static Language GetNextLanguage();
  // The device's language (logged).
  static Language GetSystemLanguage();
  // The language to load when none is loaded. With `checkAvailable`, one the project offers.
  static Language DetectLanguage(bool checkAvailable);
  // Russian for Belarusian, Latvian, Lithuanian and Ukrainian; otherwise `target`.
  static Language GetOverrideLanguage(Language target);
  // The device speaks Arabic, Indonesian, Turkish or Kazakh.
  static bool IsMuslim();

  // The localization manager's language-loaded event.
  static void AddOnLangChange(LangChangeListener listener);
  static void RemoveOnLangChange(const LangChangeListener& listener);

  // The device language without the log line.
  static Language GetOSLanguage();
};

}  // namespace Kedo
