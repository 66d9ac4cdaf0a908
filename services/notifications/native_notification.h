// The platform side of local notifications: one implementation per platform, chosen once.
#pragma once

#include <optional>
#include <string>

namespace Kedo {

class NativeNotificationsBuilder;

class INativeNotification {
 public:
  virtual ~INativeNotification() = default;
  virtual void CancelById(int id) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual void RestorePausedNotifications() = 0;
  // The intent data of the notification that opened the app; nothing where there is none.
  virtual std::optional<std::string> GetLaunchIntent() = 0;
  // A text describing every scheduled notification; nothing where there is none.
  virtual std::optional<std::string> GetAllNotifications() = 0;
  virtual void CancelObsoleteNotifications() = 0;
  virtual void InitNotification(const NativeNotificationsBuilder& builder) = 0;
};

}  // namespace Kedo
