/*
 * Extracts app records and ids from raw store answers by searching for fixed markers in HTML or by
 * reading JSON. HTML bytes are cut to the part of interest and decoded to valid UTF-8 before the
 * search; the Android app page is then read front to back, each search starting where the last
 * successful one ended. Ids pass IsStoreId or IsAndroidAccountId before they are returned, since
 * callers build further addresses from them. A layout change in the pages therefore shows up as
 * missing fields or an empty result.
 */
#include "services/store/store_page_parser.h"

#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/utility/utils.h"
#include "platform/records.h"

namespace Kedo::StorePages {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at `at`, or 0.
std::size_t SequenceLength(std::string_view s, std::size_t at) {
  // The cast matters: where char is signed, bytes from 0x80 up would compare as negative.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // A lower second byte would be an overlong form of a two-byte character.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // Again excludes overlong forms; the upper bound for 0xF4 below stops at U+10FFFF, the last
    // code point.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the input is invalid; this check also keeps the reads below
  // in bounds.
  if (at + length > s.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Forward search from `pos`; npos when missing.
std::size_t Find(std::string_view text, std::string_view marker, std::size_t pos) {
  // Passing npos through lets searches be chained without a test after each one.
  if (pos == std::string_view::npos || pos > text.size()) return std::string_view::npos;
  return text.find(marker, pos);
}

// Drops `from` bytes at the front and `tail` bytes at the back. With 190000 and 20000, a page of
// 250000 bytes leaves 40000; one shorter than 210000 leaves nothing.
std::string_view Window(std::string_view bytes, std::size_t from, std::size_t tail) {
  if (bytes.size() < from + tail) return {};
  return bytes.substr(from, bytes.size() - tail - from);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Ids may arrive as JSON numbers or strings: the integer 123 and the string "123" both give "123".
// A missing value or another kind gives empty text.
std::string ToText(const engine::JsonData* value) {
  if (value == nullptr) return {};
  switch (value->kind()) {
    case engine::JsonData::Kind::String:
      return value->stringValue();
    case engine::JsonData::Kind::Integer:
      return std::to_string(value->integerValue());
    default:
      return {};
  }
}

}  // namespace

std::string DecodeUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, i);
    if (length == 0) {
      text += kReplacement;
      // Skipping just one byte keeps valid text after a broken sequence: E2 82 41 becomes two
      // replacement characters and "A".
      ++i;
    } else {
      text.append(bytes.substr(i, length));
      i += length;
    }
  }
  return text;
}

// Counts the bytes that are not continuation bytes, so "é" (C3 A9) counts as one. The result is
// right only for valid UTF-8, such as DecodeUtf8 gives.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // This byte begins the character after the last one wanted, so the cut falls between
    // sequences. For "éa" and a count of 1 it stops at byte 2 and returns "é".
    if (seen == count) return std::string(text.substr(0, i));
    ++seen;
  }
  return std::string(text);
}

bool IsStoreId(std::string_view id) {
  // A leading dot is refused, though dots are accepted further on.
  if (id.empty() || id.size() > 200 || id.front() == '.') return false;
  for (const char c : id) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool IsAndroidAccountId(std::string_view id) {
  for (std::string_view prefix : {"store/apps/dev?id=", "store/apps/developer?id="}) {
    // At most one prefix can match, so once one does, the name alone decides the result.
    if (id.substr(0, prefix.size()) != prefix) continue;
    const std::string_view name = id.substr(prefix.size());
    if (name.empty() || name.size() > 200) return false;
    for (const char c : name) {
      // Developer names come with '+' for spaces; nothing that could leave the query.
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '.' ||
                      c == '_' || c == '+' || c == '-';
      if (!ok) return false;
    }
    return true;
  }
  return false;
}

AndroidPage ParseAndroidAppPage(std::string_view bytes, ApplicationInfo info) {
  // A page of 410000 bytes keeps its last 60000, while one of exactly 400000 is read whole. The
  // cut may split a character, whose remaining bytes then become replacement characters.
  if (bytes.size() > kAndroidPageLimit) bytes = bytes.substr(kAndroidPageSkip);
  AndroidPage page;
  page.text = DecodeUtf8(bytes);
  // The views below point into page.text, which must not change while they are in use.
  const std::string_view text = page.text;

  // Icon: the first picture address with the 240-pixel size.
  constexpr std::string_view kImage = "<img src=\"";
  std::size_t pos = 0;
  bool icon = false;
  for (std::size_t at = Find(text, kImage, 0); at != text.npos; at = Find(text, kImage, at + 1)) {
    const std::size_t start = at + kImage.size();
    const std::size_t end = Find(text, "\"", start);
    // With no quote left in the text, no later picture address could be closed either.
    if (end == text.npos) break;
    const std::string_view url = text.substr(start, end - start);
    // Pictures are fetched over https only.
    if (url.find("=w240") != url.npos && url.substr(0, 8) == "https://") {
      info.artworkUrl100 = std::string(url);
      pos = end;
      icon = true;
      break;
    }
  }
  // The icon decides whether the page counts as an app page; later items are optional, and one
  // that is missing leaves `pos` where it was.
  if (!icon) return page;

  constexpr std::string_view kName = "itemprop=\"name\">";
  if (const auto at = Find(text, kName, pos); at != text.npos) {
    // Skips the tag that follows the marker: in itemprop="name"><span>Foo</span> this finds the
    // end of <span>, and the name is "Foo".
    const auto open = Find(text, ">", at + kName.size());
    // Adding 1 to npos would wrap to 0 and search from the start of the text, hence the test.
    const auto close = Find(text, "<", open == text.npos ? open : open + 1);
    if (close != text.npos) {
      info.trackName = Utils::UnencodeHtml(text.substr(open + 1, close - open - 1));
      pos = close;
    }
  }

  constexpr std::string_view kDeveloper = "href=\"/store/apps/dev";
  if (const auto at = Find(text, kDeveloper, pos); at != text.npos) {
    const auto start = at + kDeveloper.size();
    if (const auto end = Find(text, "\"", start); end != text.npos) {
      // The marker ends in the middle of the path, so one search covers both link forms: "?id=57"
      // gives "store/apps/dev?id=57", and "eloper?id=Foo" gives "store/apps/developer?id=Foo".
      // There is no leading slash because AccountInfo adds it.
      const std::string id =
          ApplicationInfo::androidAccountIdPrefix + std::string(text.substr(start, end - start));
      // A refused id leaves the earlier artistId in place, yet the search still moves past the
      // link.
      if (IsAndroidAccountId(id)) info.artistId = id;
      pos = end;
    }
  }

  constexpr std::string_view kScreenshot = "data-screenshot-item-index=";
  constexpr std::string_view kSrcset = "srcset=\"";
  if (const auto at = Find(text, kScreenshot, pos); at != text.npos) {
    if (const auto set = Find(text, kSrcset, at + kScreenshot.size()); set != text.npos) {
      const auto start = set + kSrcset.size();
      // A srcset entry may carry a size after a space: from "pic 2x" only "pic" is taken.
      const auto end = text.find_first_of(" \"", start);
      if (end != text.npos) {
        info.SetImageURL(std::string(text.substr(start, end - start)));
        pos = end;
      }
    }
  }

  constexpr std::string_view kDescription = "<meta itemprop=\"description\" ";
  constexpr std::string_view kContent = "content=\"";
  if (const auto at = Find(text, kDescription, pos); at != text.npos) {
    if (const auto content = Find(text, kContent, at + kDescription.size()); content != text.npos) {
      const auto start = content + kContent.size();
      if (const auto end = Find(text, "\">", start); end != text.npos) {
        const std::string_view description = text.substr(start, end - start);
        // 100 characters stay whole; 101 are cut to 95 plus the three dots, 98 in all. Counting
        // characters rather than bytes keeps the cut from splitting one.
        info.description = CharacterCount(description) > kDescriptionLimit
                               ? FirstCharacters(description, kDescriptionKeep) + "..."
                               : std::string(description);
        pos = end;
      }
    }
  }

  constexpr std::string_view kVersion = ">Current Version<";
  if (const auto at = Find(text, kVersion, pos); at != text.npos) {
    const auto dot = Find(text, ".", at + kVersion.size());
    // There must be a character between the marker and the dot, because the fallback below steps
    // back by one.
    if (dot != text.npos && dot > at + kVersion.size()) {
      // The whole number before the first '.', so that 10.2.1 stays 10.2.1.
      std::size_t start = dot;
      while (start > at + kVersion.size() && IsDigit(text[start - 1])) --start;
      // With no digit before the dot, the single character before it is kept, so "v.2" stays
      // "v.2".
      if (start == dot) start = dot - 1;
      if (const auto end = Find(text, "<", dot); end != text.npos) {
        info.version = std::string(text.substr(start, end - start));
      }
    }
  }
  // Set only at the end, so the early return above is the one way to leave it empty.
  page.info = std::move(info);
  return page;
}

// Starts from a blank record, unlike the Android parser, and keeps the description at full length.
// On failure the reason goes to `why` if it is given.
std::optional<ApplicationInfo> ParseiOSLookup(std::string_view json, std::string* why) {
  const auto answer = engine::Json::Deserialize(json, why);
  if (!answer) return std::nullopt;
  const engine::JsonData* results = answer->Find("results");
  if (results == nullptr || results->kind() != engine::JsonData::Kind::List) {
    if (why) *why = "no \"results\" list";
    return std::nullopt;
  }
  if (results->list().empty()) {
    if (why) *why = "AppiOSLookup is empty";
    return std::nullopt;
  }
  const engine::JsonData& first = results->list().front();
  if (first.kind() != engine::JsonData::Kind::Dictionary) {
    if (why) *why = "the first result is not an object";
    return std::nullopt;
  }
  ApplicationInfo info;
  info.artworkUrl100 = ToText(first.Find("artworkUrl100"));
  if (const auto* shots = first.Find("ipadScreenshotUrls");
      shots && shots->kind() == engine::JsonData::Kind::List) {
    for (const auto& shot : shots->list()) {
      // Entries that are not strings are skipped, and the rest keep their order.
      if (shot.kind() == engine::JsonData::Kind::String) {
        info.ipadScreenshotUrls.push_back(shot.stringValue());
      }
    }
  }
  info.trackName = ToText(first.Find("trackName"));
  info.description = ToText(first.Find("description"));
  info.version = ToText(first.Find("version"));
  // Ids enter later addresses: only in a store id's form.
  for (auto [key, field] :
       {std::pair{"trackId", &info.trackId}, std::pair{"artistId", &info.artistId},
        std::pair{"bundleId", &info.bundleId}}) {
    std::string id = ToText(first.Find(key));
    // An id in another form leaves its field empty but does not reject the record.
    if (IsStoreId(id)) *field = std::move(id);
  }
  if (const auto* disabled = first.Find("updateDisabled"))
    info.updateDisabled = disabled->boolValue();
  return info;
}

std::optional<std::string> ParseAndroidDeveloperPage(std::string_view bytes) {
  // Cutting before decoding means only the window is converted; a character split at its edge
  // becomes replacement characters.
  const std::string text = DecodeUtf8(Window(bytes, 190000, 20000));
  constexpr std::string_view kLink = "<a href=\"/store/apps/details?id=";
  const auto at = text.find(kLink);
  if (at == std::string::npos || at == 0) return std::nullopt;
  const auto start = at + kLink.size();
  const auto end = text.find('"', start);
  if (end == std::string::npos) return std::nullopt;
  std::string id = text.substr(start, end - start);
  // Only the first link is tried: if its id carries further query parameters, the '&' fails the
  // check and the result is none.
  if (!IsStoreId(id)) return std::nullopt;
  return id;
}

std::optional<std::string> ParseiOSDeveloperPage(std::string_view bytes) {
  // Pages of 100000 bytes or fewer leave an empty window, and so give no id.
  const std::string text = DecodeUtf8(Window(bytes, 15000, 85000));
  const auto app = text.find("/us/app/");
  if (app == std::string::npos) return std::nullopt;
  constexpr std::string_view kTarget = "&quot;targetId&quot;:&quot;";
  // The id is read from JSON embedded in HTML, where quotes are written as &quot;. Searching from
  // the first app link skips target ids that stand before it; a value of 123 there gives "123".
  const auto at = text.find(kTarget, app);
  if (at == std::string::npos) return std::nullopt;
  const auto start = at + kTarget.size();
  const auto end = text.find("&quot;", start);
  if (end == std::string::npos) return std::nullopt;
  std::string id = text.substr(start, end - start);
  if (!IsStoreId(id)) return std::nullopt;
  return id;
}

}  // namespace Kedo::StorePages
