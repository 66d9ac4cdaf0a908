/*
 * Keeps one set of store addresses for the whole process behind a mutex and fills it from the JSON
 * text of a config section. Reading hands out a copy and writing replaces the whole value, so a
 * reader never sees half of a change. Apply edits a copy and stores it after the last check has
 * passed, so a refused section leaves both the addresses and the web client's certificates as they
 * were.
 */
#include "services/store/store_settings.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "foundation/diagnostics/kedo_debug.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/records.h"
#include "platform/static_state.h"
#include "platform/uri.h"

namespace Kedo {

namespace {
std::mutex g_mutex;
// Hold g_mutex while using the returned reference: the function itself takes no lock.
StoreSettings& settings() {
  static StoreSettings instance;
  return instance;
}
// Puts the default addresses back, so that applied values do not outlive a reset of the statics.
NL_STATIC_RESET([] {
  std::lock_guard lock(g_mutex);
  settings() = StoreSettings{};
});

// Returns false so that Apply can log the reason and leave in one statement.
bool Refuse(const std::string& why) {
  engine::Debug::LogError("Service config: store: " + why + "; the store settings stay");
  return false;
}
}  // namespace

StoreSettings StoreSettings::current() {
  std::lock_guard lock(g_mutex);
  return settings();
}

void StoreSettings::Set(StoreSettings next) {
  std::lock_guard lock(g_mutex);
  settings() = std::move(next);
}

bool StoreSettings::Apply(std::string_view json, const std::string& baseFolder) {
  const auto section = engine::Json::DeserializeObject(json);
  if (!section) return Refuse("not a JSON object");
  // Starting from the current values means that a key absent from the section keeps its present
  // address.
  StoreSettings next = current();
  std::string certificateFile;
  for (const auto& [key, value] : *section) {
    std::string* address = key == "androidStoreSite"   ? &next.androidStoreSite
                           : key == "iosStoreSite"     ? &next.iosStoreSite
                           : key == "iosLookupService" ? &next.iosLookupService
                           : key == "makerSite"        ? &next.makerSite
                                                       : nullptr;
    // Slashes at the end are cut off after the check, so an address ending in "//" loses both.
    if (address != nullptr) {
      if (value.kind() != engine::JsonData::Kind::String ||
          !engine::Uri::IsWellFormedHttps(value.stringValue())) {
        return Refuse(key + " must be an https address");
      }
      *address = value.stringValue();
      while (!address->empty() && address->back() == '/') address->pop_back();
    } else if (key == "trustedCertificateFile") {
      if (value.kind() != engine::JsonData::Kind::String) return Refuse(key + " must be a text");
      certificateFile = value.stringValue();
    } else {
      engine::Debug::LogWarning("Service config: store." + key + " is unknown; ignored");
    }
  }
  if (!certificateFile.empty()) {
    std::filesystem::path path(certificateFile);
    if (path.is_relative()) path = std::filesystem::path(baseFolder) / path;
    std::ifstream in(path, std::ios::binary);
    std::stringstream pem;
    pem << in.rdbuf();
    // The marker is searched for in the whole file, so text before the certificate does no harm; a
    // file that cannot be opened is refused here too.
    if (!in || pem.str().find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
      return Refuse("trustedCertificateFile " + path.string() + " holds no PEM certificate");
    }
    // Only adds trust: the system's store stays, and verification stays on.
    engine::WebRequestSettings web = engine::WebRequest::settings();
    web.extraTrustedCertificatesPem += pem.str();
    engine::WebRequest::SetSettings(web);
  }
  Set(std::move(next));
  return true;
}

}  // namespace Kedo
