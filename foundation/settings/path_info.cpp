/*
 * Turns a prefix, a language and a postfix into a resource's location. Path takes its base from
 * Root and adds platform and version folders, or uses the streaming-assets folder when the root is
 * empty. PathResource and IsHttps skip Root and its editor override and work from the prefix, with
 * "main" replaced by the global bundle storage path.
 */
#include "foundation/settings/path_info.h"

#include <algorithm>
#include <cctype>

#include "foundation/settings/editor_kedo_settings.h"
#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"

namespace Kedo {

namespace {
bool IsStoredLocally(Language lang) {
  if (lang == Language::None) return false;
  const auto& local = KedoSettings::settings().localized_local_storage;
  return std::find(local.begin(), local.end(), lang) != local.end();
}

std::string LowerName(Language lang) {
  if (lang == Language::None) return {};
  std::string name = engine::EnumName(lang);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Appends `folder` and its "/" unless the folder is empty.
void AppendFolder(std::string& path, const std::string& folder) {
  if (!folder.empty()) path += folder + PathInfo::separator;
}

// The text after the second-to-last "/", or all of it.
std::string LastTwoSegments(const std::string& root) {
  const size_t last = root.rfind('/');
  // The test for 0 keeps last - 1 from wrapping round to npos, which would find the same slash
  // again.
  if (last == std::string::npos || last == 0) return root;
  const size_t before = root.rfind('/', last - 1);
  // "a/b/c" gives "b/c" and "x/data/" gives "data/"; "LanguageText/Text" has a single slash and
  // comes back whole.
  return before == std::string::npos ? root : root.substr(before + 1);
}
}  // namespace

std::string PathInfo::PlatformFolder() {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android:
      return std::string(android_unified) + postfix_bundles;
    case engine::RuntimePlatform::IPhonePlayer:
      return std::string(ios_unified) + postfix_bundles;
    case engine::RuntimePlatform::LinuxPlayer:
      return std::string("LinuxPlayer") + postfix_bundles;
  }
  return postfix_bundles;
}

std::string PathInfo::Root(Language lang) const {
  // In an editor session this option wins over both the prefix and local storage of the language.
  if (engine::Application::isEditor()) {
    const EditorKedoSettingsData* editor = EditorKedoSettings::settings();
    if (editor && editor->always_local_url_in_editor)
      return editor->path_buffer_bundles + separator;
  }
  // The empty root is the signal that sends Path to the streaming-assets folder.
  if (IsStoredLocally(lang)) return {};
  return prefix == main_project_folder ? KedoSettings::settings().global_bundle_storage_path
                                       : prefix;
}

std::string PathInfo::Path(Language lang) const {
  const std::string root = Root(lang);
  std::string path;
  if (!root.empty()) {
    // The root is used as it stands, so it must bring its own final "/". On Android, root "r/",
    // version folder "12", English and postfix ".b" give "r/AndroidBundles/12/english.b".
    path = root;
    AppendFolder(path, PlatformFolder());
    AppendFolder(path, KedoSettings::settings().global_assets_version_folder());
  } else {
    // Files in streaming assets get no version folder.
    path = engine::Application::streamingAssetsPath() + separator;
    AppendFolder(path, PlatformFolder());
  }
  return path + LowerName(lang) + postfix;
}

std::string PathInfo::PathResource(Language lang, bool allow_local_lang, bool force_local) const {
  std::string root =
      prefix == main_project_folder ? KedoSettings::settings().global_bundle_storage_path : prefix;
  if (force_local || (allow_local_lang && IsStoredLocally(lang))) root = LastTwoSegments(root);
  return root + LowerName(lang) + postfix;
}

bool PathInfo::IsHttps() const {
  const std::string root =
      prefix == main_project_folder ? KedoSettings::settings().global_bundle_storage_path : prefix;
  return root.rfind("https://", 0) == 0;
}

}  // namespace Kedo
