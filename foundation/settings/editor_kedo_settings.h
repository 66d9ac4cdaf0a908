// Editor-side build options. There is no editor build here: on a device (and in every run of
// this program outside an editor session) `settings()` stays null and nothing reads them.
#pragma once

#include <string>

namespace Kedo {

struct EditorKedoSettingsData {
  bool always_local_url_in_editor = true;
  bool project_visualisation = true;
  bool check_version_prototype = true;
  bool allow_asset_bundles_in_editor = false;
  std::string path_buffer_bundles = "Assets/BundlesStorage/CompiledBundles";
  std::string path_reses_assetbundles = "Assets/BundlesStorage/BundleResources";
  std::string name_multilanguage_sounds_folder = "MultiLanguage";
  std::string name_nonlanguage_sounds_folder = "NonLanguage";
  std::string cis_application_name;
  std::string path_game_folder = "Assets/Game";
  std::string target_editor_platform;
  // Signing settings stay empty: they are never kept in the project.
  std::string keystore_path;
};

class EditorKedoSettings {
 public:
  static constexpr const char* customScriptsPath = "Assets/Game/Scripts/CustomSettings";
  static constexpr const char* soundsInResourcesAssetPath = "Assets/Resources/Sounds";
  static constexpr const char* coreFolderPath = "Assets/Kedo/Core";
  static constexpr const char* kedoResourcesPath = "Assets/Kedo/Resources";
  static constexpr const char* settingsAssetPath =
      "Assets/Game/Scripts/CustomSettings/EditorSettingsData.asset";

  // The editor options: null outside the editor. In an editor session (tests) a record of
  // defaults that the test may change.
  static EditorKedoSettingsData* settings();
};

}  // namespace Kedo
