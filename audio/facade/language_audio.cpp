/*
 * Passes the name on to LocalizationManager, which does the whole lookup.
 */
#include "audio/facade/language_audio.h"

#include "localization/localization_manager.h"

namespace Kedo::Audio {

engine::AudioClip* LanguageAudio::GetSoundByName(std::string_view name, bool /*multilanguage*/) {
  return LocalizationManager::GetSound(name);
}

}  // namespace Kedo::Audio
