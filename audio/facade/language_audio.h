// Clips by name in the current language, for code that asked the older audio helper.
#pragma once

#include <string_view>

#include "platform/audio.h"

namespace Kedo::Audio {

class LanguageAudio {
 public:
  // The localized clip; `multilanguage` is not used (both tables are searched).
  static engine::AudioClip* GetSoundByName(std::string_view name, bool multilanguage);
};

}  // namespace Kedo::Audio
