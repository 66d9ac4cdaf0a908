// The project settings record, loaded once from the resource "ProjectSettings". Field order and
// defaults are those of a new record; the record file only needs the fields it changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/settings/language.h"
#include "foundation/settings/path_info.h"
#include "foundation/settings/settings_types.h"
#include "platform/input.h"
#include "platform/resources.h"

namespace Kedo {

class KedoSettingsData : public engine::ScriptableObject {
 public:
  KedoSettingsData();

  std::string android_policy_url;
  std::string ios_policy_url;
  std::string android_terms_url;
  std::string ios_terms_url;
  std::string click_btn_sound = "Button - Click";
  bool audio_controller_debug = false;
  Language audio_standard_lang = Language::Russian;
  std::vector<AudioGroupSettings> audio_groups;
  bool scene_loader_debug = false;
  float transition_duration = 0.5f;
  std::string first_scene_name = "MainMenu";
  std::string video_player_scene_name = "VideoPlayer";
  std::string splash_video_path;
  TransitionMethod transition_method = TransitionMethod::Tween;
  std::vector<Language> available_languages{Language::English, Language::Russian};
  std::vector<Language> localized_local_storage;
  TextFormat locale_text_format = TextFormat::none;
  PathInfo localized_text_path{"LanguageText/Text", ""};
  bool asset_bundle_storage_enabled = false;
  std::string global_bundle_storage_path;
  uint32_t custom_global_assets_version = 0xFFFFFFFFu;
  std::vector<PathInfo> asssetbundle_pathes;
  bool experimental_logic = false;
  bool portrait_orientation_only = false;
  bool static_awake_initialization = true;
  engine::KeyCode resized_capture_hotkey = engine::KeyCode::F12;
  bool locking_capture_aspects = false;

  // 1 when custom_global_assets_version is all bits set; the stored value when it is not 0;
  // for 0 the number made of the application version's digits.
  uint32_t global_assets_version() const;
  // Empty when custom_global_assets_version is all bits set; else the decimal version.
  std::string global_assets_version_folder() const;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Kedo
