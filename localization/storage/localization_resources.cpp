/*
 * Fills the sound tables from packaged folders: the language-independent one at construction, the
 * language one afresh on each switch. A switch finishes within the call and ends in
 * SetReadyLanguage.
 */
#include "localization/storage/localization_resources.h"

#include "foundation/diagnostics/kedo_debug.h"
#include "localization/languages.h"
#include "platform/resources.h"

namespace Kedo {
namespace {

// The folder carries the enumerator's name, so Russian clips must lie in
// "Sounds/MultiLanguage/Russian/".
std::string LanguageFolder(Language lang) {
  return LocalizationResources::multilanguage_path + engine::EnumName(lang) + "/";
}

}  // namespace

LocalizationResources::LocalizationResources() {
  for (engine::AudioClip* clip : engine::Resources::LoadAll<engine::AudioClip>(nonlanguage_path))
    AddSound(clip, nonlanguage_sounds);
}

void LocalizationResources::InitLanguage(Language required_lang) {
  if (required_lang == loaded_lang) return;
  if (!Languages::IsAvailable(required_lang)) {
    KedoDebugExtensions::Error(KedoDebug::Localization, "Language are not available for project " +
                                                            engine::EnumName(required_lang));
    // Not saved, so the refused request leaves the preference alone; with no language loaded yet,
    // nothing is announced.
    SetReadyLanguage(loaded_lang, false);
    return;
  }
  language_sounds.clear();
  // Voice lines are decoded in full; keeping the last language's would grow with every switch.
  if (loaded_lang != Language::None) engine::Resources::UnloadFolder(LanguageFolder(loaded_lang));
  const auto clips = engine::Resources::LoadAll<engine::AudioClip>(LanguageFolder(required_lang));
  KedoDebugExtensions::Log(KedoDebug::Localization,
                           "Initialization resources for " + engine::EnumName(required_lang));
  for (engine::AudioClip* clip : clips) AddSound(clip, language_sounds);
  // Must come last: the unloading above still needs loaded_lang to name the former language.
  SetReadyLanguage(required_lang, true);
}

}  // namespace Kedo
