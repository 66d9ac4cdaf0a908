/*
 * Turns language codes into engine languages by searching one constant table, and cuts locale
 * names into the parts such a search needs. A caller with a full locale name splits it first and
 * then looks up the language part. Both steps lower the case of the code, so the table holds
 * lower-case codes only. Entries found are returned as pointers into the table, which stay valid
 * for the whole run.
 */
#include "engine/core/device/language_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::detail {
namespace {

using L = SystemLanguage;

// One language may have several codes, such as "he" and "iw", so a search by language could meet
// more than one entry. A code must appear once, as the first match wins. "zh" gives plain Chinese
// here; SystemInfo picks the traditional or simplified form from the region.
constexpr LanguageCode kCodes[] = {
    {"af", "Afrikaans", L::Afrikaans},
    {"ar", "Arabic", L::Arabic},
    {"eu", "Basque", L::Basque},
    {"be", "Belarusian", L::Belarusian},
    {"bg", "Bulgarian", L::Bulgarian},
    {"ca", "Catalan", L::Catalan},
    {"zh", "Chinese", L::Chinese},
    {"cs", "Czech", L::Czech},
    {"da", "Danish", L::Danish},
    {"nl", "Dutch", L::Dutch},
    {"en", "English", L::English},
    {"et", "Estonian", L::Estonian},
    {"fo", "Faroese", L::Faroese},
    {"fi", "Finnish", L::Finnish},
    {"fr", "French", L::French},
    {"de", "German", L::German},
    {"el", "Greek", L::Greek},
    {"he", "Hebrew", L::Hebrew},
    {"iw", "Hebrew", L::Hebrew},
    {"hu", "Hungarian", L::Hungarian},
    {"is", "Icelandic", L::Icelandic},
    {"id", "Indonesian", L::Indonesian},
    {"in", "Indonesian", L::Indonesian},
    {"it", "Italian", L::Italian},
    {"ja", "Japanese", L::Japanese},
    {"ko", "Korean", L::Korean},
    {"lv", "Latvian", L::Latvian},
    {"lt", "Lithuanian", L::Lithuanian},
    {"no", "Norwegian", L::Norwegian},
    {"nb", "Norwegian Bokmål", L::Norwegian},
    {"nn", "Norwegian Nynorsk", L::Norwegian},
    {"pl", "Polish", L::Polish},
    {"pt", "Portuguese", L::Portuguese},
    {"ro", "Romanian", L::Romanian},
    {"ru", "Russian", L::Russian},
    {"sr", "Serbian", L::SerboCroatian},
    {"hr", "Croatian", L::SerboCroatian},
    {"bs", "Bosnian", L::SerboCroatian},
    {"sh", "Serbo-Croatian", L::SerboCroatian},
    {"sk", "Slovak", L::Slovak},
    {"sl", "Slovenian", L::Slovenian},
    {"es", "Spanish", L::Spanish},
    {"sv", "Swedish", L::Swedish},
    {"th", "Thai", L::Thai},
    {"tr", "Turkish", L::Turkish},
    {"uk", "Ukrainian", L::Ukrainian},
    {"vi", "Vietnamese", L::Vietnamese},
    // Languages the engine has no number for: the device reports Unknown and the locale names
    // them.
    {"hi", "Hindi", L::Unknown},
    {"fil", "Filipino", L::Unknown},
    {"tl", "Tagalog", L::Unknown},
    {"kk", "Kazakh", L::Unknown},
    {"hy", "Armenian", L::Unknown},
    {"ka", "Georgian", L::Unknown},
    {"az", "Azerbaijani", L::Unknown},
    {"uz", "Uzbek", L::Unknown},
    {"ms", "Malay", L::Unknown},
    {"bn", "Bangla", L::Unknown},
    {"fa", "Persian", L::Unknown},
    {"ur", "Urdu", L::Unknown},
    {"sw", "Swahili", L::Unknown},
    {"ta", "Tamil", L::Unknown},
    {"mn", "Mongolian", L::Unknown},
    {"ga", "Irish", L::Unknown},
    {"cy", "Welsh", L::Unknown},
    {"gl", "Galician", L::Unknown},
    {"mk", "Macedonian", L::Unknown},
    {"sq", "Albanian", L::Unknown},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can have.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

const LanguageCode* FindLanguageCode(std::string_view code) {
  // Only the query is lowered, so an upper-case code in the table would never match. The whole
  // text is compared: "en_US" finds nothing until it has been split.
  const std::string lower = Lower(code);
  for (const LanguageCode& entry : kCodes) {
    if (lower == entry.code) return &entry;
  }
  return nullptr;
}

LocaleParts SplitLocaleName(std::string_view name) {
  // Cuts off encoding and modifier: "zh_TW.UTF-8@euro" becomes "zh_TW". Without either,
  // find_first_of gives npos and the whole name stays.
  name = name.substr(0, name.find_first_of(".@"));
  // Tested after the cut, so "C.UTF-8" counts as "C" as well. An empty name also gives English.
  if (name.empty() || name == "C" || name == "POSIX") return {"en", ""};
  const size_t separator = name.find_first_of("_-");
  LocaleParts parts{Lower(name.substr(0, separator)), ""};
  // Everything after the first separator, with its case kept: "zh-Hant-TW" gives the region
  // "Hant-TW".
  if (separator != std::string_view::npos) parts.region = std::string(name.substr(separator + 1));
  return parts;
}

}  // namespace engine::detail
