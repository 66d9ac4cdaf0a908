// ISO 639 language codes with their English names and engine numbers: the one table behind the
// desktop's system language and the simulated java/util/Locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/device.h"

namespace engine::detail {

struct LanguageCode {
  const char* code;         // "ru"
  const char* englishName;  // "Russian", as Locale.getDisplayLanguage(Locale.US) gives it
  SystemLanguage language;  // Unknown when the engine has no number for it
};

// The entry for a two- or three-letter code, ignoring case; null when unknown.
const LanguageCode* FindLanguageCode(std::string_view code);

// The parts of a POSIX locale name "zh_TW.UTF-8@euro": language "zh", region "TW"; "C" and
// "POSIX" give English without a region.
struct LocaleParts {
  std::string language;
  std::string region;
};
LocaleParts SplitLocaleName(std::string_view localeName);

}  // namespace engine::detail
