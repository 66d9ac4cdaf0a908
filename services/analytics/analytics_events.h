// The events the framework logs by number; the enumerator's name is the event name sent.
#pragma once

#include <cstdint>

#include "platform/objects/enum_names.h"

namespace Kedo {

enum class AnalyticsEvents : int32_t {
  StartApplication = 0,
  CloseApplication = 1,
  LogScreen = 2,
  Promo = 3,
  VersionApplication = 4,
  Custom = 7,
  LevelComplete = 10,
  DownloadFromServer = 11,
  Notification = 12,
};

}  // namespace Kedo

NL_ENUM_NAMES(Kedo::AnalyticsEvents, StartApplication, CloseApplication, LogScreen, Promo,
              VersionApplication, Custom, LevelComplete, DownloadFromServer, Notification);
