// The warning panel's own texts: a Russian and an English one for the fixed messages, and
// "Please wait" in ten languages.
#pragma once

#include <string>

#include "foundation/settings/language.h"

namespace Kedo {

class WarningTexts {
 public:
  static std::string UpdateTitle(Language lang);
  static std::string UpdateMessage(Language lang);
  static std::string TryLater(Language lang);
  // English for every language without its own text.
  static std::string PleaseWait(Language lang);
};

}  // namespace Kedo
