/*
 * Folds the localization's languages into the seven of me_Local. The overload without arguments
 * asks for the current language on each call and passes it to the switch, so nothing is cached and
 * a change of language shows at the next call.
 */
#include "game/vesk/ck_locale.h"

#include "localization/languages.h"

namespace VeskLibrary {

CK_Locale::me_Local CK_Locale::f_GetLang() { return f_GetLang(Kedo::Languages::GetLanguage()); }

CK_Locale::me_Local CK_Locale::f_GetLang(Kedo::Language lang) {
  using Kedo::Language;
  switch (lang) {
    case Language::Russian:
    case Language::Ukrainian:
    case Language::Belarusian:
      return me_Local::RUS;
    case Language::French:
      return me_Local::FRA;
    case Language::Polish:
      return me_Local::POL;
    case Language::Portuguese:
      return me_Local::PORT;
    case Language::Spanish:
      return me_Local::ISP;
    case Language::Italian:
      return me_Local::ITAL;
    default:  // German too: the strip has no German voice
      return me_Local::ENG;
  }
}

}  // namespace VeskLibrary
