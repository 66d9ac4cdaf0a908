// Where the store lives: the Android store's web site, the iOS store's web site and its lookup
// service, and the maker's web site. Placeholders on the reserved example domain until a build
// sets the real ones; the service config's "store" section can point them at a local store.
#pragma once

#include <string>
#include <string_view>

namespace Kedo {

struct StoreSettings {
  std::string androidStoreSite = "https://play.store.example.com";
  std::string iosStoreSite = "https://apps.store.example.com";
  std::string iosLookupService = "https://lookup.store.example.com";
  std::string makerSite = "https://www.nightlight.example.com";

  static StoreSettings current();
  static void Set(StoreSettings settings);
  // Reads the "store" section (JSON object text): the four addresses (https only) and
  // "trustedCertificateFile", a PEM file whose certificates are trusted besides the system's
  // (relative to `baseFolder`). False, with an error line, when the section is refused.
  static bool Apply(std::string_view json, const std::string& baseFolder);
};

}  // namespace Kedo
