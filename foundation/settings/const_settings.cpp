/*
 * Derives store links, a numeric version and an icon cache path from the running application's
 * identity. An alias from GetApplicationAlias feeds GetUTMLink, which takes the plain store
 * address from GetMarketURL and then adds campaign data in the platform's own form. On iOS the
 * alias comes from the record given to SetStoreTrackInfo, so that call has to come first; before
 * it the alias is empty and GetApplicationMarketURL returns an empty string.
 */
#include "foundation/settings/const_settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <system_error>

#include "foundation/diagnostics/catched_exception.h"
#include "platform/hex.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace Kedo {

namespace {
// The two ids are kept as a pair so that the track id can be checked against the running
// application before it is used.
struct StoreTrack {
  std::string bundleId;
  std::string trackId;
};
StoreTrack& Track() {
  static StoreTrack track;
  return track;
}
NL_STATIC_RESET([] { Track() = StoreTrack(); });

// Letters are lowered and each other byte that is not a digit becomes a dash: "com.My_App" gives
// "com-my-app" before the suffix.
std::string DynamicLinkHost(std::string_view alias) {
  std::string host;
  // The unsigned type matters: std::isalnum and std::tolower have undefined behaviour for negative
  // values other than EOF.
  for (const unsigned char c : alias)
    host += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '-';
  return host + ConstSettings::dynamicLinkHostSuffix;
}

std::string IosCampaignLink(std::string_view alias, std::string_view source,
                            std::string_view medium, std::string_view campaign,
                            std::string_view bundleName) {
  // The store address travels as the value of the link parameter, so it is percent-encoded as a
  // whole and its own punctuation cannot end that value early.
  std::string link =
      "https://" + DynamicLinkHost(alias) + "/?link=" +
      engine::Hex::PercentEncode(std::string(ConstSettings::appleStoreUrl) + std::string(alias));
  if (!bundleName.empty()) {
    link += "&ibi=" + engine::Hex::PercentEncode(bundleName);
    link += "&isi=" + engine::Hex::PercentEncode(alias);
  }
  // The source needs no empty test here, because GetUTMLink returns the plain link before calling
  // this with an empty one.
  link += "&utm_source=" + engine::Hex::PercentEncode(source);
  if (!medium.empty()) link += "&utm_medium=" + engine::Hex::PercentEncode(medium);
  if (!campaign.empty()) link += "&utm_campaign=" + engine::Hex::PercentEncode(campaign);
  return link + "&efr=1";
}
}  // namespace

std::string ConstSettings::GetApplicationAlias() {
  return GetApplicationAlias(engine::Application::platform());
}

std::string ConstSettings::GetApplicationAlias(engine::RuntimePlatform platform) {
  if (platform != engine::RuntimePlatform::IPhonePlayer) return engine::Application::identifier();
  const StoreTrack& track = Track();
  // A record for a different bundle id counts as no record, so the caller gets an empty alias
  // rather than another application's track id.
  if (track.bundleId == engine::Application::identifier() && !track.trackId.empty())
    return track.trackId;
  return {};
}

void ConstSettings::SetStoreTrackInfo(std::string bundleId, std::string trackId) {
  Track() = StoreTrack{std::move(bundleId), std::move(trackId)};
}

std::string ConstSettings::GetMarketURL(std::string_view app_alias) {
  // Empty and one-character aliases are refused and logged; callers see the empty string, which
  // GetUTMLink passes on unchanged.
  if (app_alias.size() < 2) {
    engine::Debug::LogError("ConstSettings: GetMarketURL( app_alias ) is empty");
    return {};
  }
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::LinuxPlayer:
      return {};
    case engine::RuntimePlatform::IPhonePlayer:
      return std::string(appleStoreUrl) + std::string(app_alias);
    default:
      return std::string(androidStoreUrl) + "?id=" + std::string(app_alias);
  }
}

std::string ConstSettings::GetApplicationMarketURL() {
  const std::string alias = GetApplicationAlias();
  return GetUTMLink(alias, "OpenSelf", "kedo_referral", "", alias);
}

std::string ConstSettings::GetUTMLink(std::string_view app_alias, std::string_view utm_source,
                                      std::string_view utm_medium, std::string_view utm_campaign,
                                      std::string_view bundleName) {
  std::string link = GetMarketURL(app_alias);
  // Without a source the other campaign values are dropped too and the plain store link is
  // returned.
  if (link.empty() || utm_source.empty()) return link;
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
      return IosCampaignLink(app_alias, utm_source, utm_medium, utm_campaign, bundleName);
    case engine::RuntimePlatform::Android:
      // The referrer's value is one encoded query string.
      link += "&referrer=utm_source%3D" + std::string(utm_source);
      // %26 and %3D are the encoded "&" and "=", which keep the pairs inside the one referrer
      // value. Source a and medium b give utm_source%3Da%26utm_medium%3Db, read back as
      // utm_source=a&utm_medium=b.
      if (!utm_medium.empty()) link += "%26utm_medium%3D" + std::string(utm_medium);
      if (!utm_campaign.empty()) link += "%26utm_campaign%3D" + std::string(utm_campaign);
      return link;
    default:
      return link;
  }
}

uint32_t ConstSettings::GetVersionNumber() {
  return GetVersionNumber(engine::Application::version());
}

// Characters that are not digits are skipped without padding the parts, so 1.10.2 and 11.0.2 both
// give 1102.
uint32_t ConstSettings::GetVersionNumber(std::string_view version_str) {
  uint64_t number = 0;
  bool anyDigit = false;
  for (const char c : version_str) {
    if (c < '0' || c > '9') continue;
    anyDigit = true;
    number = number * 10 + static_cast<uint64_t>(c - '0');
    // Testing after each digit keeps the 64-bit total from wrapping on long text: it is at most
    // 4294967295 before the next multiplication.
    if (number > std::numeric_limits<uint32_t>::max()) return 1;
  }
  // The flag separates "0.0", which gives 0, from text with no digits, which gives 1.
  return anyDigit ? static_cast<uint32_t>(number) : 1;
}

namespace {
constexpr std::size_t kMaxIconNameLength = 200;
}  // namespace

std::optional<std::string> ConstSettings::GetStorageIconPath(std::string_view alias) {
  if (alias.empty()) return std::nullopt;
  const std::filesystem::path folder =
      std::filesystem::path(engine::Application::persistentDataPath()) / cacheIconsFolder;
  // With an error_code the call reports failure without throwing, and a folder that already exists
  // is not an error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    CatchedException::Log("Create storage icon",
                          std::runtime_error(folder.string() + ": " + error.message()));
    return std::nullopt;
  }
  // Aliases come from store data: the name must stay a plain file name in the folder.
  const std::string_view name = alias.substr(0, alias.find('/'));
  // An alias starting with "/" leaves an empty name and is refused here, after the folder has been
  // created.
  const bool plain = !name.empty() && name.size() <= kMaxIconNameLength &&
                     std::none_of(name.begin(), name.end(), [](char c) {
                       // The cast lets UTF-8 bytes from 0x80 up pass; as signed char they would be
                       // negative and count as control characters.
                       return c == '\0' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
                     });
  if (!plain) {
    engine::Debug::LogWarning("ConstSettings: no icon path for an alias that is not a file name");
    return std::nullopt;
  }
  // The suffix is added to the name in each case, so even ".." becomes the ordinary file name
  // "...png".
  return (folder / (std::string(name) + ".png")).string();
}

}  // namespace Kedo
