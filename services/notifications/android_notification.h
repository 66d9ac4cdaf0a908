// Notifications on Android: the maker's notification plug-in, reached over the Java bridge.
// Every plug-in method is static and takes the app's activity first. The first failure (class
// missing or a call that throws) is logged and switches the native side off for the run.
#pragma once

#include <optional>
#include <string>

#include "platform/android.h"
#include "services/notifications/native_notification.h"

namespace Kedo {

class AndroidNotification final : public INativeNotification {
 public:
  static constexpr const char* native_android_class_name =
      "com.veroruvuziv.notification.Notification";
  // Set once the obsolete notifications of earlier versions have been cancelled.
  static constexpr const char* kObsoleteNotificationsKey = "ObsoleteNotifications";

  void CancelById(int id) override;
  void CancelAllNotifications() override;
  void RestorePausedNotifications() override;
  std::optional<std::string> GetLaunchIntent() override;
  std::optional<std::string> GetAllNotifications() override;
  void CancelObsoleteNotifications() override;
  void InitNotification(const NativeNotificationsBuilder& builder) override;

  bool valid_class() const { return valid_class_; }

  // A plug-in call after the activity, without and with a text result (nothing after a failure
  // or once the native side is off).
  void CallNative(const std::string& name, engine::JavaArgs args = {});
  std::optional<std::string> CallNativeString(const std::string& name, engine::JavaArgs args = {});

 private:
  std::optional<engine::JavaValue> Call(const std::string& name, engine::JavaArgs args);
  bool valid_class_ = true;
};

}  // namespace Kedo
