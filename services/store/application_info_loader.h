// Fetches an app's store record: its Android store page, or the iOS store's lookup answer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/device.h"
#include "services/store/application_info.h"

namespace engine {
class WebRequest;
class AsyncOperation;
}  // namespace engine

namespace Kedo {

// Every store request of the framework sends this agent.
constexpr const char* kStoreUserAgent =
    "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6";

// A plain GET request with the store User-Agent; nothing when the address is not https.
std::shared_ptr<engine::WebRequest> MakeStoreRequest(const std::string& url);

class ApplicationInfoLoader : public std::enable_shared_from_this<ApplicationInfoLoader> {
 public:
  // The lookup service's answer.
  struct AppiOSLookup {
    std::vector<ApplicationInfo> results;
  };

  ApplicationInfoLoader(engine::RuntimePlatform platform, ApplicationInfo info);

  std::vector<ApplicationInfo::Result> onLoaded;
  std::shared_ptr<engine::WebRequest> operation;
  engine::RuntimePlatform platform;
  ApplicationInfo info;

  static std::string GetAndroidAppInfoURL(const std::string& appId, engine::SystemLanguage lang);
  static std::string GetiOSAppInfoURL(const std::string& appId, engine::SystemLanguage lang);
  static std::string GetiOSAppInfoURLByiTunesId(const std::string& iTunesId,
                                                engine::SystemLanguage lang);
  static std::string GetLanguageISO2(engine::SystemLanguage lang, engine::RuntimePlatform platform);

  // Starts the request; the callbacks get the record, or none on any failure.
  std::shared_ptr<engine::WebRequest> LoadAppInfo(const std::string& url);

  // Where the last unreadable Android page is written (bounded), in the temporary cache folder.
  static std::string DumpPath();
  static constexpr std::size_t kDumpLimit = 512 * 1024;

 private:
  void OnCompleted();
  void Finish(std::optional<ApplicationInfo> result);
};

}  // namespace Kedo
