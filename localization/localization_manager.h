// The one place game code asks for a voice or sound clip by name and for a text by key, in the
// current language.
//
//   engine::AudioClip* clip = LocalizationManager::GetSound("Good night");
//   std::string question = LocalizationManager::GetString("quit_dialogue", "Do you want to quit
//   ?");
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/scheduling/safe_event.h"
#include "foundation/settings/language.h"
#include "foundation/settings/settings_types.h"
#include "localization/storage/localization_storage.h"
#include "localization/text/localization_text.h"
#include "platform/audio.h"

namespace Kedo {

class LocalizationManager {
 public:
  static constexpr const char* earlyTryMessage =
      "Resources are still being analyzed. Everything should be ready during the transition from "
      "the initialization scene.";

  // Takes the storage; loads `target`, or the language the storage chooses when it is None.
  static void Initialize(std::shared_ptr<LocalizationStorage> storage_handler, Language target);
  static void SetLanguage(Language lang);
  // The loaded language; what detection would choose before anything is loaded.
  static Language GetLanguage();

  // The text for `key`; `defValue` (or "####" with an error when it is empty) if the table
  // lacks it; `defValue` before any table has loaded.
  static std::string GetString(std::string_view key, std::string_view defValue);
  // "####" for a missing key, without a message.
  static std::string GetString(std::string_view key);
  // The loaded language's clip of that name (any case), else the language-independent one.
  static engine::AudioClip* GetSound(std::string_view name);
  // Adds a clip made at run time to the language table or the language-independent one.
  static void AddSound(engine::AudioClip* clip, bool multilanguage);
  // ".json", ".xml", or empty for formats that are not downloaded.
  static std::string FileExtension(TextFormat format);

  static const std::shared_ptr<LocalizationText>& localization_text();
  static LocalizationStorage* storage();
  // The language of the loaded text table, None when there is none.
  static Language loaded_text_lang();

  // Raised when a language's clips have loaded (see LocalizationStorage).
  static SafeEvent<void(Language)>& OnLanguageLoaded() {
    return LocalizationStorage::OnLanguageLoaded();
  }
  // Raised when a new text table is in use: whatever shows texts asks for them again.
  static SafeEvent<void(Language)>& OnTextLoaded();

  // Starts loading the texts of `lang` (the storage calls it when a language is ready).
  static void InitLanguageText(Language lang);
};

}  // namespace Kedo
