// Readers of store pages and answers: pure functions over the bytes received, for the loaders
// and the fuzz targets. Each gives nothing when the page does not hold what is looked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/store/application_info.h"

namespace Kedo::StorePages {

// Pages bigger than this are read from `kAndroidPageSkip` on.
constexpr std::size_t kAndroidPageLimit = 400000;
constexpr std::size_t kAndroidPageSkip = 350000;
// Descriptions longer than this many characters keep the first `kDescriptionKeep` and "...".
constexpr std::size_t kDescriptionLimit = 100;
constexpr std::size_t kDescriptionKeep = 95;

struct AndroidPage {
  std::optional<ApplicationInfo> info;  // none: no icon found
  std::string text;                     // the decoded text searched
};

// `info` is filled over: items the page lacks keep their value.
AndroidPage ParseAndroidAppPage(std::string_view bytes, ApplicationInfo info);
// The lookup service's answer: the first record of "results".
std::optional<ApplicationInfo> ParseiOSLookup(std::string_view json, std::string* why = nullptr);
// A developer's most important app on their page.
std::optional<std::string> ParseAndroidDeveloperPage(std::string_view bytes);
std::optional<std::string> ParseiOSDeveloperPage(std::string_view bytes);

// An id that may enter an address: 1..200 letters, digits, '.' or '_' (package names and
// numeric ids).
bool IsStoreId(std::string_view id);
// A developer id of an Android page ("store/apps/dev?id=..." or "store/apps/developer?id=...").
bool IsAndroidAccountId(std::string_view id);
// Valid UTF-8 text: each byte that does not begin or continue a sequence becomes U+FFFD.
std::string DecodeUtf8(std::string_view bytes);
// The first `count` characters (never a part of a sequence).
std::string FirstCharacters(std::string_view text, std::size_t count);
std::size_t CharacterCount(std::string_view text);

}  // namespace Kedo::StorePages
