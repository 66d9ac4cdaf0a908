/*
 * Gives a new settings record its start values, derives the asset version from one stored number
 * and presents the fields to a visitor by name. The folder name builds on the version number but
 * treats the all-bits-set value differently. When the stored number is 0, both follow the
 * application's version through ConstSettings.
 */
#include "foundation/settings/kedo_settings_data.h"

#include "foundation/settings/const_settings.h"

namespace Kedo {

namespace {
// The maker's pages are settings; these placeholders sit on a reserved example domain.
constexpr const char* kPolicyAndroid = "https://nightlight.example.com/privacy/android";
constexpr const char* kPolicyIos = "https://nightlight.example.com/privacy/ios";
constexpr const char* kTermsAndroid = "https://nightlight.example.com/terms/android";
constexpr const char* kTermsIos = "https://nightlight.example.com/terms/ios";
}  // namespace

// The groups stand in the order of the AudioGroupSettings indexes: FX at 0.8, VOICE at 1.0, then
// MUSIC at 0.3, the one that is music-like and solo. Reordering them would give each index another
// group's settings.
KedoSettingsData::KedoSettingsData()
    : android_policy_url(kPolicyAndroid),
      ios_policy_url(kPolicyIos),
      android_terms_url(kTermsAndroid),
      ios_terms_url(kTermsIos),
      audio_groups{AudioGroupSettings(false, false, 0.8f), AudioGroupSettings(false, false, 1.0f),
                   AudioGroupSettings(true, true, 0.3f)} {}

uint32_t KedoSettingsData::global_assets_version() const {
  if (custom_global_assets_version == 0xFFFFFFFFu) return 1;
  if (custom_global_assets_version != 0) return custom_global_assets_version;
  return ConstSettings::GetVersionNumber();
}

std::string KedoSettingsData::global_assets_version_folder() const {
  // This test must come before the call below, which would turn the all-bits-set value into 1 and
  // so into a folder "1". PathInfo::Path leaves the version folder out when this is empty; with 0
  // stored and application version 1.2.3 it is "123".
  if (custom_global_assets_version == 0xFFFFFFFFu) return {};
  return std::to_string(global_assets_version());
}

// The visitor sees the quoted names, so changing one, even the spelling of asssetbundle_pathes,
// changes the field's name for records. A new member needs a line here to be visited.
void KedoSettingsData::Fields(engine::FieldVisitor& v) {
  v("android_policy_url", android_policy_url);
  v("ios_policy_url", ios_policy_url);
  v("android_terms_url", android_terms_url);
  v("ios_terms_url", ios_terms_url);
  v("click_btn_sound", click_btn_sound);
  v("audio_controller_debug", audio_controller_debug);
  v("audio_standard_lang", audio_standard_lang);
  v("audio_groups", audio_groups);
  v("scene_loader_debug", scene_loader_debug);
  v("transition_duration", transition_duration);
  v("first_scene_name", first_scene_name);
  v("video_player_scene_name", video_player_scene_name);
  v("splash_video_path", splash_video_path);
  v("transition_method", transition_method);
  v("available_languages", available_languages);
  v("localized_local_storage", localized_local_storage);
  v("locale_text_format", locale_text_format);
  v("localized_text_path", localized_text_path);
  v("asset_bundle_storage_enabled", asset_bundle_storage_enabled);
  v("global_bundle_storage_path", global_bundle_storage_path);
  v("custom_global_assets_version", custom_global_assets_version);
  v("asssetbundle_pathes", asssetbundle_pathes);
  v("experimental_logic", experimental_logic);
  v("portrait_orientation_only", portrait_orientation_only);
  v("static_awake_initialization", static_awake_initialization);
  v("resized_capture_hotkey", resized_capture_hotkey);
  v("locking_capture_aspects", locking_capture_aspects);
}

}  // namespace Kedo
