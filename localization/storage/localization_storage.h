// Where the current language's voice clips and the language-independent clips are kept, and
// which language is loaded. The resource-folder storage is the one the game uses.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/scheduling/safe_event.h"
#include "foundation/settings/language.h"
#include "platform/audio.h"
#include "platform/objects/object.h"

namespace Kedo {

class LocalizationStorage {
 public:
  // Lower-cased clip name -> clip. Handles, so a clip unloaded elsewhere reads as null.
  using SoundTable = std::unordered_map<std::string, engine::Ref<engine::AudioClip>>;

  // Raised after a language has loaded (its clips are usable; its texts may still be loading).
  // Shared by every storage.
  static SafeEvent<void(Language)>& OnLanguageLoaded();

  LocalizationStorage() = default;
  virtual ~LocalizationStorage() = default;
  LocalizationStorage(const LocalizationStorage&) = delete;
  LocalizationStorage& operator=(const LocalizationStorage&) = delete;

  // Loads the language detection chooses.
  virtual void InitLanguage();
  virtual void InitLanguage(Language required_lang) = 0;
  // The loaded language; what detection would choose while none is loaded.
  virtual Language GetLoadedLang() const;
  virtual bool IsLanguageReady() const { return loaded_lang != Language::None; }
  // The clip of the loaded language named `name` (any case).
  virtual bool TryGetSoundLang(std::string_view name, engine::AudioClip*& clip) const;
  // The language-independent clip named `name`. An empty table answers true with no clip.
  virtual bool TryGetSoundNonLang(std::string_view name, engine::AudioClip*& clip) const;

  // Marks `lang` loaded, starts loading its texts, saves it when `save`, and tells listeners.
  void SetReadyLanguage(Language lang, bool save);
  // Adds `clip` under its lower-cased name; a second clip of the same name is refused (logged).
  static void AddSound(engine::AudioClip* clip, SoundTable& table);

  SoundTable language_sounds;
  SoundTable nonlanguage_sounds;
  Language loaded_lang = Language::None;

  // ASCII lower case, the key of both tables.
  static std::string Key(std::string_view name);

 private:
  static bool Find(const SoundTable& table, std::string_view name, engine::AudioClip*& clip);
};

}  // namespace Kedo
