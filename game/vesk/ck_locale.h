// The game's short list of languages, and the current language of the localization mapped onto it.
#pragma once

#include <cstdint>

#include "foundation/settings/language.h"
#include "platform/objects/enum_names.h"

namespace VeskLibrary {

class CK_Locale {
 public:
  // The order of the house's language strip.
  enum class me_Local : int32_t { ENG = 0, ISP = 1, ITAL = 2, POL = 3, PORT = 4, RUS = 5, FRA = 6 };

  // The current language of the localization, as one of the strip's.
  static me_Local f_GetLang();
  // `lang` as one of the strip's: Ukrainian and Belarusian speak Russian; unlisted ones English.
  static me_Local f_GetLang(Kedo::Language lang);
};

}  // namespace VeskLibrary

NL_ENUM_NAMES(VeskLibrary::CK_Locale::me_Local, ENG, ISP, ITAL, POL, PORT, RUS, FRA);
