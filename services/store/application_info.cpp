/*
 * Keeps one store record for the running app and decides where it comes from. GetCurrent tries
 * memory, then the cache file, then the built-in resource, and remembers what it finds through
 * SetCurrent. UpdateCurrent fetches a newer record with a loader held in g_loader; OnUpdated is
 * among the loader's callbacks and stores the result, then clears g_loader so that the next update
 * can start. The statics have no lock.
 */
#include "services/store/application_info.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/diagnostics/catched_exception.h"
#include "foundation/settings/const_settings.h"
#include "foundation/utility/utils.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/records.h"
#include "platform/resources.h"
#include "platform/static_state.h"
#include "services/store/application_info_loader.h"

namespace Kedo {

namespace {
std::optional<ApplicationInfo> g_current;
std::shared_ptr<ApplicationInfoLoader> g_loader;
NL_STATIC_RESET([] {
  g_current.reset();
  g_loader.reset();
});

// Every change of the record reaches the store links (the iOS alias is the track id).
void SetCurrent(ApplicationInfo info) {
  // The ids must be read before the next line moves the record away.
  ConstSettings::SetStoreTrackInfo(info.bundleId, info.trackId);
  g_current = std::move(info);
}

void SaveToCache(const ApplicationInfo& info) {
  // A failed write is only logged: the record in memory stays in use.
  try {
    engine::Files::WriteAtomically(ApplicationInfo::CachePath(), engine::JsonRecord::ToJson(info));
  } catch (const std::exception& e) {
    CatchedException::Log("Save Curren Application info to cache", e);
  }
}

void OnUpdated(std::optional<ApplicationInfo> info) {
  if (info) {
    SetCurrent(*info);
    // In the editor neither the time stamp nor the cache file is written, so a fetch there changes
    // only the record in memory.
    if (!engine::Application::isEditor()) {
      Utils::SetCurrentTimeToPref(ApplicationInfo::updateTimeStampPref);
      SaveToCache(*info);
    }
  }
  // Done on failure too; otherwise later calls would keep joining a loader that has already
  // finished.
  g_loader.reset();
}
}  // namespace

// The keys match those ParseiOSLookup reads from the lookup answer, but that parser names them
// itself, so a renamed key must be changed in both places.
void ApplicationInfo::Fields(engine::FieldVisitor& v) {
  v("artworkUrl100", artworkUrl100);
  v("ipadScreenshotUrls", ipadScreenshotUrls);
  v("trackName", trackName);
  v("description", description);
  v("trackId", trackId);
  v("artistId", artistId);
  v("version", version);
  v("bundleId", bundleId);
  v("updateDisabled", updateDisabled);
}

std::string ApplicationInfo::imageURL() const {
  return ipadScreenshotUrls.empty() ? std::string() : ipadScreenshotUrls.front();
}

// Replaces the whole screenshot list, so imageURL then returns this address.
void ApplicationInfo::SetImageURL(std::string url) { ipadScreenshotUrls = {std::move(url)}; }

std::string ApplicationInfo::CachePath() {
  return engine::Application::temporaryCachePath() + "/" + fileName + ".json";
}

std::optional<ApplicationInfo> ApplicationInfo::GetCurrent() {
  if (g_current) return g_current;
  // With an error code, exists reports a failure as false instead of throwing, and the built-in
  // record is used.
  std::error_code error;
  if (std::filesystem::exists(CachePath(), error)) {
    std::ifstream in(CachePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    if (auto info = engine::JsonRecord::FromJson<ApplicationInfo>(text.str(), &why)) {
      SetCurrent(std::move(*info));
      return g_current;
    }
    // An unreadable cache is logged and then treated like a missing one.
    CatchedException::Log("Read AppStore Info from Cache", std::runtime_error(why));
  }
  return GetCurrentFromResources(engine::Application::platform());
}

std::optional<ApplicationInfo> ApplicationInfo::GetCurrentFromResources(
    engine::RuntimePlatform platform) {
  const char* resource = platform == engine::RuntimePlatform::Android        ? "AndroidAppStoreInfo"
                         : platform == engine::RuntimePlatform::IPhonePlayer ? "iOSAppStoreInfo"
                                                                             : nullptr;
  if (resource == nullptr) return std::nullopt;
  const auto* asset = engine::Resources::Load<engine::TextAsset>(resource);
  if (asset == nullptr || asset->text().empty()) return std::nullopt;
  std::string why;
  auto info = engine::JsonRecord::FromJson<ApplicationInfo>(asset->text(), &why);
  if (!info) {
    CatchedException::Log("Read AppStore Info from Resources", std::runtime_error(why));
    return std::nullopt;
  }
  // This replaces the record in use even if one was already loaded, and for whichever platform was
  // passed in.
  SetCurrent(std::move(*info));
  return g_current;
}

std::shared_ptr<engine::WebRequest> ApplicationInfo::UpdateCurrent(Result result, bool force) {
  // A running update is joined even when the stored record is still fresh; `force` skips only the
  // age check and never starts a second loader.
  if (!force && !g_loader && !Utils::HasTimePassed(updateTimeStampPref, updateDays, true)) {
    if (result) result(GetCurrent());
    return nullptr;
  }
  if (g_loader) {
    g_loader->onLoaded.push_back(std::move(result));
    return g_loader->operation;
  }
  const engine::RuntimePlatform platform = engine::Application::platform();
  ApplicationInfo fresh;
  // The Android parser fills this record over, so the bundle id set here survives; the iOS parser
  // builds a new record from the answer.
  fresh.bundleId = engine::Application::identifier();
  auto loader = std::make_shared<ApplicationInfoLoader>(platform, fresh);
  // The order matters: the first caller's callback runs before OnUpdated replaces the record in
  // use, while callbacks that joined later run after it.
  loader->onLoaded = {std::move(result), &OnUpdated};
  // Set before loading: a refused address makes OnUpdated clear g_loader inside LoadAppInfo, and
  // setting it afterwards would leave a finished loader behind. The local pointer keeps the loader
  // alive meanwhile.
  g_loader = loader;
  const std::string url = platform == engine::RuntimePlatform::Android
                              ? ApplicationInfoLoader::GetAndroidAppInfoURL(
                                    fresh.bundleId, engine::SystemLanguage::English)
                              : ApplicationInfoLoader::GetiOSAppInfoURL(
                                    fresh.bundleId, engine::SystemLanguage::English);
  return loader->LoadAppInfo(url);
}

}  // namespace Kedo
