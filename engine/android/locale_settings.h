// Settings of the simulated java/util/Locale, for tests and the service config.
#pragma once

#include <string>

namespace engine::detail {

class LocaleSettings {
 public:
  // Makes Locale.getDefault() the language `languageCode` ("kk"), named `displayLanguage` by
  // getDisplayLanguage (empty: the code's English name). An empty code goes back to the
  // desktop locale.
  static void SetDefault(const std::string& languageCode, const std::string& displayLanguage = {});
};

}  // namespace engine::detail
