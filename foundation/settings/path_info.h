// Where a per-language resource lives: a root (an https address, a bundle folder, or nothing
// for the streaming-assets folder) plus a language part and a postfix.
#pragma once

#include <string>

#include "foundation/settings/language.h"
#include "platform/objects/fields.h"

namespace Kedo {

struct PathInfo {
  static constexpr const char* postfix_bundles = "Bundles";
  static constexpr const char* osx_standalone_unified = "StandaloneOSX";
  static constexpr const char* windows_standalone_unified = "StandaloneWindows";
  static constexpr const char* android_unified = "Android";
  static constexpr const char* ios_unified = "iOS";
  static constexpr const char* separator = "/";
  static constexpr const char* main_project_folder = "main";
  static constexpr int without_version_folder = -1;

  std::string prefix;
  std::string postfix;

  PathInfo() = default;
  PathInfo(std::string prefix_value, std::string postfix_value)
      : prefix(std::move(prefix_value)), postfix(std::move(postfix_value)) {}

  // The resource's path for `lang` (see the architecture notes for the parts).
  std::string Path(Language lang) const;
  // Root + lower-case language + postfix; for a locally stored language (or `force_local`) only
  // the root's last folder is kept. Texts in the built-in resources use it.
  std::string PathResource(Language lang, bool allow_local_lang = true,
                           bool force_local = false) const;
  bool IsHttps() const;
  bool IsLocal() const { return !IsHttps(); }
  // The prefix is not the project's global bundle storage.
  bool IsUnique() const { return prefix != main_project_folder; }

  // "StandaloneOSX", "StandaloneWindows", "iOS" or "Android" (else the platform's name) +
  // "Bundles".
  static std::string PlatformFolder();

  void Fields(engine::FieldVisitor& v) {
    v("prefix", prefix);
    v("postfix", postfix);
  }
  bool operator==(const PathInfo& other) const {
    return prefix == other.prefix && postfix == other.postfix;
  }

 private:
  // prefix, or the global bundle storage path for "main"; empty for a language stored locally.
  std::string Root(Language lang) const;
};

}  // namespace Kedo
