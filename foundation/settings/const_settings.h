// Framework constants and the store links built from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/application.h"

namespace Kedo {

class ConstSettings {
 public:
  static constexpr const char* version = "7.9.6";
  static constexpr const char* cacheIconsFolder = "KedoPromo";
  // The maker's content server and link service are settings; placeholders on a reserved
  // example domain until the real ones are configured.
  static constexpr const char* kedoDataURL = "https://content.nightlight.example.com/";
  static constexpr const char* kedoDataAlternativeURL =
      "https://content-alt.nightlight.example.com/";
  static constexpr const char* kedoDataFolderURL = "https://content.nightlight.example.com/data/";
  static constexpr const char* appleStoreUrl = "https://apps.apple.com/app/id";
  static constexpr const char* androidStoreUrl = "https://play.google.com/store/apps/details";
  // Host of the dynamic-link service: "<alias with dots as dashes>" + this.
  static constexpr const char* dynamicLinkHostSuffix = ".link.nightlight.example.com";

  // The application's bundle identifier; on iOS the store track id of the current store
  // information instead (empty until that information is known).
  static std::string GetApplicationAlias();
  static std::string GetApplicationAlias(engine::RuntimePlatform platform);
  // Set by the store-information service once it knows the app's own record (iOS).
  static void SetStoreTrackInfo(std::string bundleId, std::string trackId);

  static std::string GetMarketURL(std::string_view app_alias);
  static std::string GetApplicationMarketURL();
  static std::string GetUTMLink(std::string_view app_alias, std::string_view utm_source,
                                std::string_view utm_medium, std::string_view utm_campaign,
                                std::string_view bundleName);

  // All decimal digits of the version text as one number (1.2.3 gives 123); 1 for none or for
  // too many.
  static uint32_t GetVersionNumber();
  static uint32_t GetVersionNumber(std::string_view version_str);

  // <persistent data>/KedoPromo/<alias up to its first "/">.png, creating the folder; nullopt
  // for an empty alias, a name with a NUL, backslash or control character or over 200 bytes,
  // or when the folder cannot be made (logged).
  static std::optional<std::string> GetStorageIconPath(std::string_view alias);
};

}  // namespace Kedo
