// Starts localization once the first scene has loaded: the resource-folder storage and the
// language detection chooses (or the one the command line asked for).
#pragma once

#include "foundation/settings/language.h"

namespace Kedo {

class InitLocalization {
 public:
  // The start-up entry point. Does nothing when the project keeps its resources in bundles
  // (another storage is supplied then).
  static void Init();
  // The language Init loads instead of detecting one; None (the default) detects.
  static void SetStartLanguage(Language lang);
  static Language startLanguage();
};

}  // namespace Kedo
