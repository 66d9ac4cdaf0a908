// The house ad the mediation service shows when no network has an ad: filled with the maker's
// most important other app, found through the store pages, and cached for two days. Until the
// chain of store lookups succeeds the default content (the maker's own page) stands.
#pragma once

#include <string>

#include "platform/ads.h"
#include "platform/objects/fields.h"

namespace Kedo::Ads {

// The cache file's record: the service's content, keys in this order.
struct LastPageAdRecord {
  std::string headline;
  std::string adText;
  std::string destinationURL;
  std::string imageURL;
  std::string iconURL;

  void Fields(engine::FieldVisitor& visitor);
  engine::LastPageAdContent ToContent() const;
  static LastPageAdRecord From(const engine::LastPageAdContent& content);
};

class LastPageAd {
 public:
  static constexpr const char* cacheFileName = "LastPageAdTargetInfo.json";
  static constexpr const char* updateTimePref = "LastPageAdTaregetUpdaeTime";
  static constexpr int updateDays = 2;
  static constexpr std::size_t descriptionLimit = 100;
  static constexpr std::size_t descriptionKeep = 95;
  static constexpr const char* defaultHeadline = "Murra Kids Games";
  static constexpr const char* defaultText = "Educational and entertaining games for Kids";

  // Serves the cache while it is fresh (or the device is offline); otherwise sets the default
  // content and starts the store lookups.
  static void Init();
  // False for a missing cache or one without a destination (quietly) and for an unreadable one
  // (logged); true once the cached content is in the service.
  static bool TryInitFromCache();

  static std::string CachePath();
  // The description as the house ad shows it: over 100 characters, the first 95 and "...".
  static std::string ShortDescription(const std::string& description);
};

}  // namespace Kedo::Ads
