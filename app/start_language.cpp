/*
 * Checks a language name in two steps, first that it parses and then that the game offers it. The
 * start language is set only after both, so a refused name changes nothing.
 */
#include "app/start_language.h"

#include <cstdio>

#include "localization/init_localization.h"
#include "localization/languages.h"
#include "platform/objects/enum_names.h"

namespace app {

bool ChooseStartLanguage(const std::string& name) {
  if (name.empty()) return true;
  std::string offered;
  for (Kedo::Language lang : Kedo::Languages::available_languages())
    offered += (offered.empty() ? "" : ", ") + engine::EnumName(lang);
  const auto lang = engine::ParseEnum<Kedo::Language>(name, true);
  // A name that parses to None is refused like one that does not parse.
  if (!lang || *lang == Kedo::Language::None) {
    std::fprintf(stderr, "nightlight: unknown language '%s' (offered: %s)\n", name.c_str(),
                 offered.c_str());
    return false;
  }
  if (!Kedo::Languages::IsAvailable(*lang)) {
    std::fprintf(stderr, "nightlight: the game does not offer %s (offered: %s)\n",
                 engine::EnumName(*lang).c_str(), offered.c_str());
    return false;
  }
  Kedo::InitLocalization::SetStartLanguage(*lang);
  return true;
}

}  // namespace app
