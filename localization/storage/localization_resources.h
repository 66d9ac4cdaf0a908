// The storage that takes clips from the packaged resource folders: every clip under
// "Sounds/NonLanguage/" for all languages, and under "Sounds/MultiLanguage/<Language>/" for
// one language.
#pragma once

#include "localization/storage/localization_storage.h"

namespace Kedo {

class LocalizationResources : public LocalizationStorage {
 public:
  static constexpr const char* multilanguage_path = "Sounds/MultiLanguage/";
  static constexpr const char* nonlanguage_path = "Sounds/NonLanguage/";

  // Adds every language-independent clip.
  LocalizationResources();

  using LocalizationStorage::InitLanguage;
  // Loads the clips of `required_lang` in place of the current language's, whose decoded clips
  // are unloaded. An unoffered language is refused and the current one announced again.
  void InitLanguage(Language required_lang) override;
};

}  // namespace Kedo
