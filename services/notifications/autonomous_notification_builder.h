// The come-back reminder: at every start it schedules one notification seven days ahead under
// its fixed id, so the plug-in replaces the one of the last start. The engine's remote setting
// "isUsedNitification" false cancels every notification and stops it.
#pragma once

#include <string>
#include <vector>

#include "services/notifications/notification_builder.h"
#include "services/notifications/notification_info.h"

namespace Kedo {

class AutonomousNotificationBuilder : public NotificationBuilder {
 public:
  static constexpr const char* kRemoteSwitchKey = "isUsedNitification";
  static constexpr const char* kAutonomousNotificationKey = "AutonomousNotification";
  static constexpr std::int64_t kWeekMillis = 7 * NativeNotificationsBuilder::kMillisPerDay;

  static inline float timeForCreateNotification = 5.0f;
  // <persistent data>/<identifier>Notification.json, set when a reminder wakes.
  static inline std::string filePath;

  bool saveAllNotificationInfo = true;
  bool isUsedNotification = true;

  void Awake() override;
  void OnDisable() override;
  void Build() override;

  // The records of the file; an empty list (and one error line) when it does not read.
  static std::vector<NotificationInfo> ReadRecords();

 private:
  void OnRemoteSettingsUpdated();
  bool subscribed_ = false;
};

}  // namespace Kedo
