// Notifications where the platform has none: every operation does nothing.
#pragma once

#include "services/notifications/native_notification.h"

namespace Kedo {

class NotSupportedNotification final : public INativeNotification {
 public:
  void CancelById(int) override {}
  void CancelAllNotifications() override {}
  void RestorePausedNotifications() override {}
  std::optional<std::string> GetLaunchIntent() override { return std::nullopt; }
  std::optional<std::string> GetAllNotifications() override { return std::nullopt; }
  void CancelObsoleteNotifications() override {}
  void InitNotification(const NativeNotificationsBuilder&) override {}
};

}  // namespace Kedo
