// The simulated notification class "com.veroruvuziv.notification.Notification". Every method is
// static and takes the app's activity first: initNotification(activity, builderJson),
// cancelNotificationById(activity, id), cancelAllNotification(activity),
// cancelObsoleteNotifications(activity), restoreNotifications(activity),
// getAllSavedNotificationsString(activity) and getLastIntentContent(activity).
//
// Scheduled notifications live in "<persistent data>/native-notifications.json", so they survive
// a restart as a device's would. A damaged file is set aside with a warning and the plug-in
// starts from an empty list.
#pragma once

#include <string>
#include <vector>

#include "engine/android/notification_records.h"

namespace engine::detail {

class NotificationPlugin {
 public:
  static constexpr const char* kClassName = "com.veroruvuziv.notification.Notification";
  static constexpr const char* kFileName = "native-notifications.json";

  // The records file in the current persistent data folder.
  static std::string recordsPath();
  // The scheduled notifications as the file has them (empty when it is missing or damaged).
  static std::vector<NotificationRecord> Scheduled();
  // What getLastIntentContent answers: the intent data of the notification that "opened" the
  // app. Empty unless set.
  static void SetLaunchIntent(const std::string& intentInfo);
};

}  // namespace engine::detail
