// The store record of the running app: from the cache file, from the record built into the app,
// or fetched from the store (at most every 2 days unless forced).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/delegate.h"
#include "platform/objects/fields.h"

namespace engine {
class WebRequest;
}

namespace Kedo {

class ApplicationInfoLoader;

class ApplicationInfo {
 public:
  static constexpr const char* fileName = "AppStoreInfo";
  static constexpr const char* androidAccountIdPrefix = "store/apps/dev";
  static constexpr const char* updateTimeStampPref = "AppStoreInfoUpdateTime";
  static constexpr int updateDays = 2;

  using Result = std::function<void(std::optional<ApplicationInfo>)>;

  // The record's keys, in this order, in the cache file and the built-in records.
  std::string artworkUrl100;
  std::vector<std::string> ipadScreenshotUrls;
  std::string trackName;
  std::string description;
  std::string trackId;
  std::string artistId;
  std::string version;
  std::string bundleId;
  bool updateDisabled = false;

  void Fields(engine::FieldVisitor& visitor);

  const std::string& iconURL() const { return artworkUrl100; }
  std::string imageURL() const;
  void SetImageURL(std::string url);
  const std::string& name() const { return trackName; }
  const std::string& accountId() const { return artistId; }

  // The record in use: the cache, else the built-in record of the build platform.
  static std::optional<ApplicationInfo> GetCurrent();
  static std::optional<ApplicationInfo> GetCurrentFromResources(engine::RuntimePlatform platform);
  // Fetches the app's own record (at most one update at a time); none when the stored record is
  // fresh enough and `force` is off (then `result` runs at once).
  static std::shared_ptr<engine::WebRequest> UpdateCurrent(Result result, bool force = false);

  // The cache file's path (in the temporary cache folder).
  static std::string CachePath();
};

}  // namespace Kedo
