/*
 * Builds store addresses and fetches one app record from them. LoadAppInfo sends the request,
 * OnCompleted chooses the parser by platform, and Finish hands the record, or none, to the
 * callbacks in onLoaded. While a request runs, it and the loader hold each other, so the loader
 * lives without an outside owner until Finish drops the request. MakeStoreRequest is shared with
 * the developer page lookup.
 */
#include "services/store/application_info_loader.h"

#include <fstream>

#include "foundation/diagnostics/kedo_debug.h"
#include "platform/log.h"
#include "platform/net.h"
#include "services/store/store_page_parser.h"
#include "services/store/store_settings.h"

namespace Kedo {

std::shared_ptr<engine::WebRequest> MakeStoreRequest(const std::string& url) {
  // Store pages steer what the app shows and fetches next: https only.
  if (url.substr(0, 8) != "https://") {
    engine::Debug::LogWarning("Store request refused, not https: " +
                              engine::WebRequest::RedactedUrl(url));
    return nullptr;
  }
  // The request is returned unsent, which lets callers add their completion listener before
  // sending it.
  auto request = engine::WebRequest::Get(url);
  request->SetRequestHeader("User-Agent", kStoreUserAgent);
  return request;
}

ApplicationInfoLoader::ApplicationInfoLoader(engine::RuntimePlatform platform_,
                                             ApplicationInfo info_)
    : platform(platform_), info(std::move(info_)) {}

// The two stores need different codes: the Android one goes into the "hl" language parameter, the
// iOS one into the path as a country. Japanese gives "&hl=ja" on Android but "/jp/lookup" on iOS.
// Any platform other than Android gets the iOS code.
std::string ApplicationInfoLoader::GetLanguageISO2(engine::SystemLanguage lang,
                                                   engine::RuntimePlatform platform_) {
  using L = engine::SystemLanguage;
  const bool android = platform_ == engine::RuntimePlatform::Android;
  const auto pick = [android](const char* a, const char* other) { return android ? a : other; };
  switch (lang) {
    case L::Arabic:
      return pick("ar", "bh");
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional:
      return pick("zh", "hk");
    case L::Czech:
      return pick("cs", "cz");
    case L::Danish:
      return pick("da", "dk");
    case L::Greek:
      return pick("el", "gr");
    case L::Japanese:
      return pick("ja", "jp");
    case L::Korean:
      return pick("ko", "kr");
    case L::Swedish:
      return pick("sv", "se");
    // From here down to Turkish one code serves both stores.
    case L::Dutch:
      return "nl";
    case L::Finnish:
      return "fi";
    case L::French:
      return "fr";
    case L::German:
      return "de";
    case L::Italian:
      return "it";
    case L::Norwegian:
      return "no";
    case L::Polish:
      return "pl";
    case L::Portuguese:
      return "pt";
    case L::Romanian:
      return "ro";
    case L::Russian:
      return "ru";
    case L::Spanish:
      return "es";
    case L::Thai:
      return "th";
    case L::Turkish:
      return "tr";
    // English and each language not listed above end here.
    default:
      return pick("en", "us");
  }
}

// For "com.a.b" in English this gives the store site followed by
// "/store/apps/details?id=com.a.b&hl=en". The id is inserted as it stands, without escaping.
std::string ApplicationInfoLoader::GetAndroidAppInfoURL(const std::string& appId,
                                                        engine::SystemLanguage lang) {
  return StoreSettings::current().androidStoreSite + "/store/apps/details?id=" + appId +
         "&hl=" + GetLanguageISO2(lang, engine::RuntimePlatform::Android);
}

// For "com.a.b" in English this gives the lookup service followed by
// "/us/lookup?bundleId=com.a.b".
std::string ApplicationInfoLoader::GetiOSAppInfoURL(const std::string& appId,
                                                    engine::SystemLanguage lang) {
  return StoreSettings::current().iosLookupService + "/" +
         GetLanguageISO2(lang, engine::RuntimePlatform::IPhonePlayer) + "/lookup?bundleId=" + appId;
}

// Differs from the bundle id form only in the query key: "/us/lookup?id=123" for id 123.
std::string ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId(const std::string& iTunesId,
                                                              engine::SystemLanguage lang) {
  return StoreSettings::current().iosLookupService + "/" +
         GetLanguageISO2(lang, engine::RuntimePlatform::IPhonePlayer) + "/lookup?id=" + iTunesId;
}

// The name is fixed, so each dump overwrites the one before.
std::string ApplicationInfoLoader::DumpPath() {
  return engine::Application::temporaryCachePath() + "/LastPageAdContent.data";
}

std::shared_ptr<engine::WebRequest> ApplicationInfoLoader::LoadAppInfo(const std::string& url) {
  operation = MakeStoreRequest(url);
  if (!operation) {
    // The callbacks run before this method returns, so they must be in onLoaded before the call.
    Finish(std::nullopt);
    return nullptr;
  }
  // Needs a loader owned by a shared_ptr. The listener's copy closes the ownership cycle that
  // Finish breaks.
  auto self = shared_from_this();
  operation->completed().Add([self](engine::AsyncOperation&) { self->OnCompleted(); });
  operation->SendWebRequest();
  return operation;
}

void ApplicationInfoLoader::OnCompleted() {
  // The local copy keeps the request, and with it the data viewed below, alive after Finish resets
  // the member.
  const auto request = operation;
  // Finish leaves the member null, so a completion arriving after it is ignored.
  if (!request) return;
  if (!request->error().empty()) {
    KedoDebugExtensions::Warning(KedoDebug::ADS, "Load Application Page error:" + request->error());
    Finish(std::nullopt);
    return;
  }
  if (request->data().empty()) {
    KedoDebugExtensions::Error(KedoDebug::ADS, "Application info loaded empty data");
    Finish(std::nullopt);
    return;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(request->data().data()),
                               request->data().size());
  std::optional<ApplicationInfo> result;
  if (platform == engine::RuntimePlatform::Android) {
    // The record given at construction is the base, so fields missing on the page keep their
    // values.
    StorePages::AndroidPage page = StorePages::ParseAndroidAppPage(bytes, info);
    if (!page.info) {
      KedoDebugExtensions::Warning(KedoDebug::ADS, "Parse wrong Applciation page");
      std::ofstream(DumpPath(), std::ios::binary | std::ios::trunc)
          << std::string_view(page.text).substr(0, kDumpLimit);
    }
    result = std::move(page.info);
  } else {
    std::string why;
    result = StorePages::ParseiOSLookup(bytes, &why);
    if (!result) KedoDebugExtensions::Error(KedoDebug::ADS, why);
  }
  // Updated before Finish, so callbacks that look at the loader see the new record.
  if (result) info = *result;
  Finish(std::move(result));
}

void ApplicationInfoLoader::Finish(std::optional<ApplicationInfo> result) {
  // Taking the list first means each callback runs once, and the loop is not disturbed if a
  // callback changes onLoaded.
  auto callbacks = std::move(onLoaded);
  onLoaded.clear();
  operation.reset();  // releases the request (and its hold on this loader)
  for (auto& callback : callbacks) {
    if (callback) callback(result);
  }
}

}  // namespace Kedo
