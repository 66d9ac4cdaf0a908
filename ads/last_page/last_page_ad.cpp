/*
 * Fills the ad service's last page with a promotion for another app of the same maker. Init uses a
 * usable cache when it is fresh or the device is offline; otherwise it sets default content and
 * starts two lookups, first for the account's most important app and then for that app's store
 * information. Each answer arrives in a callback that starts the next step, and the last one
 * publishes the content and writes the cache. A failed step goes through Fail, which tries the
 * cache again whatever its age. The running requests are held in one static Chain.
 */
#include "ads/last_page/last_page_ad.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "ads/last_page/last_page_settings.h"
#include "foundation/diagnostics/catched_exception.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/settings/const_settings.h"
#include "foundation/utility/utils.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/hex.h"
#include "platform/net.h"
#include "platform/records.h"
#include "platform/static_state.h"
#include "platform/uri.h"
#include "services/store/account_info.h"
#include "services/store/application_info.h"
#include "services/store/application_info_loader.h"
#include "services/store/store_page_parser.h"
#include "services/store/store_settings.h"

namespace Kedo::Ads {

namespace {
// The referrer is itself a list of parameters, so its "=" and "&" are written as %3D and %26. Left
// plain, an "&" would end the referrer and turn the rest into parameters of the store address. The
// promoting app's identifier is appended as the campaign.
constexpr const char* kAndroidReferrer =
    "&referrer=utm_source%3DKedoTargetAd%26utm_medium%3Dkedo_lastpage%26utm_campaign%3D";

// The lookups of one initialization; kept so that their requests live until they answer. Never
// released inside their own callbacks (a request must outlive its completion event): the next
// initialization or the world's reset replaces them.
struct Chain {
  std::shared_ptr<AccountInfo> account;
  std::shared_ptr<engine::WebRequest> accountRequest;
  std::shared_ptr<ApplicationInfoLoader> loader;
  std::shared_ptr<engine::WebRequest> appRequest;
};
Chain& Running() {
  static Chain chain;
  return chain;
}
NL_STATIC_RESET([] { Running() = Chain{}; });

void Log(std::string_view message) { KedoDebugExtensions::Log(KedoDebug::ADS, message); }
void Warning(std::string_view message) { KedoDebugExtensions::Warning(KedoDebug::ADS, message); }

// If the cache cannot be used either, the default content set earlier by Init stays in place.
// Returning nothing lets callers write `return Fail(...)` in void functions.
void Fail(std::string_view warning) {
  Warning(std::string("Last Page Ad init failed: ") + std::string(warning));
  LastPageAd::TryInitFromCache();
}

bool IsAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// Store addresses are shown to the service as they are; a picture that is not https is dropped.
std::string HttpsOrEmpty(const std::string& url) {
  return engine::Uri::IsWellFormedHttps(url) ? url : std::string();
}

std::string IosAppPage(const std::string& trackId) {
  return StoreSettings::current().iosStoreSite + "/app/id" + trackId;
}

// The maker's dynamic link for an app: a host of its own per numeric id.
std::string IosDynamicLink(const ApplicationInfo& target) {
  std::string host;
  for (const unsigned char c : target.trackId)
    host += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '-';
  std::string campaign;
  // The campaign names the promoting app, not the promoted one, and stays empty when the current
  // app's information is unknown.
  if (const auto current = ApplicationInfo::GetCurrent()) campaign = current->trackId;
  return "https://" + host + ConstSettings::dynamicLinkHostSuffix +
         "/?link=" + engine::Hex::PercentEncode(IosAppPage(target.trackId)) +
         "&ibi=" + engine::Hex::PercentEncode(target.bundleId) +
         "&isi=" + engine::Hex::PercentEncode(target.trackId) +
         "&utm_source=KedoTargetAd&utm_medium=kedo_lastpage&utm_campaign=" +
         engine::Hex::PercentEncode(campaign) + "&efr=1";
}

// The destination of the promoted app, or a warning's text when it cannot be made.
std::optional<std::string> Destination(const ApplicationInfo& info, std::string& warning) {
  // Android identifies the app by its bundle id; every other platform takes the iOS path and needs
  // the track id. The id is checked before it is put into an address, and `warning` is set
  // whenever nothing is returned.
  if (IsAndroid()) {
    if (info.bundleId.empty()) {
      warning = "Target Application bundle ID is empty";
      return std::nullopt;
    }
    if (!StorePages::IsStoreId(info.bundleId)) {
      warning = "Target Application bundle ID is not a store id";
      return std::nullopt;
    }
    return StoreSettings::current().androidStoreSite + "/store/apps/details?id=" + info.bundleId +
           kAndroidReferrer + engine::Hex::PercentEncode(engine::Application::identifier());
  }
  if (info.trackId.empty()) {
    warning = "Target Application iTunes ID is empty";
    return std::nullopt;
  }
  if (!StorePages::IsStoreId(info.trackId)) {
    warning = "Target Application iTunes ID is not a store id";
    return std::nullopt;
  }
  // The dynamic link carries the bundle id as a parameter, so without one the plain store page is
  // used.
  if (info.bundleId.empty()) return IosAppPage(info.trackId);
  return IosDynamicLink(info);
}

// A failed write is logged and goes no further: the content has already been handed to the service
// by then.
void SaveToCache(const LastPageAdRecord& record) {
  try {
    engine::Files::WriteAtomically(LastPageAd::CachePath(), engine::JsonRecord::ToJson(record));
  } catch (const std::exception& e) {
    CatchedException::Log("Save Last Page Ad Content to cache", e);
  }
}

void OnTargetLoaded(std::optional<ApplicationInfo> info) {
  if (!info) return Fail("Target Application Info not loaded");
  std::string warning;
  const std::optional<std::string> destination = Destination(*info, warning);
  if (!destination) return Fail(warning);
  if (!engine::Uri::IsWellFormedHttps(*destination))
    return Fail("Target destination is not an https address");
  LastPageAdRecord record;
  record.headline = info->name();
  record.adText = LastPageAd::ShortDescription(info->description);
  record.destinationURL = *destination;
  record.imageURL = HttpsOrEmpty(info->imageURL());
  record.iconURL = HttpsOrEmpty(info->iconURL());
  // The update time is stored only after every check has passed, so a failed lookup does not count
  // as an update.
  Utils::SetCurrentTimeToPref(LastPageAd::updateTimePref);
  engine::AdsSettings::SetLastPageAdContent(record.ToContent());
  Log("Last Page Ad init with " + record.headline);
  SaveToCache(record);
}

void OnMostImportantApp(std::optional<std::string> appId) {
  if (!appId || appId->empty()) return Fail("Target Application ID not found");
  ApplicationInfo target;
  // Only the id that suits the platform is known yet; the loader receives it in `target` and the
  // rest comes from the store's answer.
  const engine::SystemLanguage language = engine::SystemInfo::systemLanguage();
  std::string url;
  if (IsAndroid()) {
    target.bundleId = *appId;
    url = ApplicationInfoLoader::GetAndroidAppInfoURL(*appId, language);
  } else {
    target.trackId = *appId;
    url = ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId(*appId, language);
  }
  auto loader = std::make_shared<ApplicationInfoLoader>(engine::Application::platform(), target);
  // The callback is attached before the load starts, so that no answer can be missed.
  loader->onLoaded.push_back(&OnTargetLoaded);
  // This runs inside the account lookup's callback, so only the two app members are replaced; the
  // account and its request must stay alive until that callback returns.
  Running().loader = loader;
  Running().appRequest = loader->LoadAppInfo(url);
}

void SetDefaultContent() {
  const LastPageAdSettings settings = LastPageAdSettings::current();
  engine::LastPageAdContent content;
  content.headline = LastPageAd::defaultHeadline;
  content.adText = LastPageAd::defaultText;
  content.destinationURL = IsAndroid() ? settings.androidDeveloperPage : settings.iosDeveloperPage;
  content.imageURL = settings.imageURL;
  content.iconURL = settings.iconURL;
  engine::AdsSettings::SetLastPageAdContent(content);
}

// Counts UTF-8 characters (bytes that do not continue one).
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // In UTF-8 a continuation byte has the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. The
  // two bytes C3 A9 thus count as one character.
  for (const unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Cuts at the first byte of the character after the last one kept, so no character is split. For
// "aéb" and 2, the cut falls at byte 3, before "b", and gives "aé"; a shorter text is returned
// whole.
std::string FirstCharacters(std::string_view text, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen == characters) return std::string(text.substr(0, i));
    ++seen;
  }
  return std::string(text);
}
}  // namespace

// These names are the keys in the cache file, so renaming one would stop existing caches from
// supplying that value.
void LastPageAdRecord::Fields(engine::FieldVisitor& v) {
  v("headline", headline);
  v("adText", adText);
  v("destinationURL", destinationURL);
  v("imageURL", imageURL);
  v("iconURL", iconURL);
}

// The five strings are matched by position and share one type, so a swapped pair would still
// compile. The order must agree with both structures.
engine::LastPageAdContent LastPageAdRecord::ToContent() const {
  return {headline, adText, destinationURL, imageURL, iconURL};
}

LastPageAdRecord LastPageAdRecord::From(const engine::LastPageAdContent& c) {
  return {c.headline, c.adText, c.destinationURL, c.imageURL, c.iconURL};
}

std::string LastPageAd::CachePath() {
  return engine::Application::temporaryCachePath() + "/" + cacheFileName;
}

// The limit and the kept length are separate values, both counted in characters, not bytes. A text
// exactly at the limit is left whole.
std::string LastPageAd::ShortDescription(const std::string& description) {
  if (CharacterCount(description) <= descriptionLimit) return description;
  return FirstCharacters(description, descriptionKeep) + "...";
}

void LastPageAd::Init() {
  // 1. A fresh cache, or any cache while offline.
  const bool offline =
      engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
  // The cache is tried only when it is still fresh or there is no network. If it proves unusable,
  // the code goes on to the defaults and the lookups, even offline.
  if ((!Utils::HasTimePassed(updateTimePref, updateDays, true) || offline) && TryInitFromCache())
    return;
  // 2.
  SetDefaultContent();
  // 3.
  const std::optional<ApplicationInfo> current = ApplicationInfo::GetCurrent();
  if (!current) return Fail("AppStore info of current Application not found");
  if (current->artistId.empty()) return Fail("Acount ID for current Application not found");
  // 4. and 5.
  auto account =
      std::make_shared<AccountInfo>(&OnMostImportantApp, engine::Application::platform());
  // The old chain is dropped before the new lookup starts; clearing it afterwards would release
  // the requests just begun.
  Running() = Chain{};
  Running().account = account;
  Running().accountRequest = account->LoadMostImportantApp(current->artistId);
}

// Returns true only when cached content has been handed to the service. A missing file or an empty
// destination gives false silently; an unreadable or malformed file is logged first.
bool LastPageAd::TryInitFromCache() {
  const std::string path = CachePath();
  std::error_code missing;
  if (!std::filesystem::is_regular_file(path, missing)) return false;
  try {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string error;
    const std::optional<LastPageAdRecord> record =
        engine::JsonRecord::FromJson<LastPageAdRecord>(text.str(), &error);
    if (!record) throw std::runtime_error(error.empty() ? "not a record" : error);
    if (record->destinationURL.empty()) return false;
    // Cached addresses meet the same rules as loaded ones: a bad destination rejects the whole
    // record, while a bad picture or icon address is merely blanked.
    if (!engine::Uri::IsWellFormedHttps(record->destinationURL))
      throw std::runtime_error("destination is not an https address");
    LastPageAdRecord shown = *record;
    shown.imageURL = HttpsOrEmpty(shown.imageURL);
    shown.iconURL = HttpsOrEmpty(shown.iconURL);
    engine::AdsSettings::SetLastPageAdContent(shown.ToContent());
    Log("Last Page Ad init from cache");
    return true;
  } catch (const std::exception& e) {
    CatchedException::Log("Read Last Page Ad Content from Cache", e);
    return false;
  }
}

}  // namespace Kedo::Ads
