// Local notifications scheduled on the device, so that they arrive with the game closed.
//
//   NativeNotifications::Builder(7, "Bedtime", "Time for a story").TargetTime(evening).Build();
//
// On Android the maker's notification plug-in schedules them; everywhere else every operation
// does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/datetime.h"

namespace Kedo {

class INativeNotification;

namespace notification_defaults {
inline constexpr const char* kBackgroundName = "kedo_style_1";
inline constexpr const char* kSmallIconName = "ic_notify_small_gamepad";
inline constexpr const char* kStyleName = "kedo_notification_default";
}  // namespace notification_defaults

// One notification; also the record the plug-in receives as JSON, its fields in this order.
class NativeNotificationsBuilder {
 public:
  static constexpr std::int64_t kMillisPerDay = 86'400'000;

  NativeNotificationsBuilder() = default;
  [[deprecated(
      "Use Builder( int id, string title, string message) instead")]] NativeNotificationsBuilder(std::string
                                                                                                     title,
                                                                                                 std::string
                                                                                                     message);
  NativeNotificationsBuilder(std::int32_t id, std::string title, std::string message);

  std::int32_t id = -1;  // -1: a random id in [50, 1500) at build time
  std::string title;
  std::string message;
  std::int64_t targetTime = 0;  // ms since 1970-01-01 00:00 UTC; 0: not set
  std::int64_t repeatRate = 0;  // ms; 0: once
  std::string intentInfo;
  std::int32_t sound = 1;
  std::int32_t visibleIcon = 1;
  std::string url;
  std::string backgroundName = notification_defaults::kBackgroundName;
  std::string smallIconName = notification_defaults::kSmallIconName;
  std::string styleName = notification_defaults::kStyleName;

  // From now (UTC).
  NativeNotificationsBuilder& DelayMillis(std::int64_t delay);
  NativeNotificationsBuilder& DelaySeconds(std::int64_t delay);
  // A local (or UTC) reading, converted to the UTC instant.
  NativeNotificationsBuilder& TargetTime(engine::DateTime time);
  // The coming `day` at hours:minutes, counted from today 00:01 local: today's weekday stays
  // today, one minute later, even when that time has passed.
  NativeNotificationsBuilder& TargetTime(engine::DayOfWeek day, int hours, int minutes);
  NativeNotificationsBuilder& RepeatMillis(std::int64_t repeatRate);
  NativeNotificationsBuilder& RepeatSeconds(std::int64_t repeatRate);
  NativeNotificationsBuilder& RepeatDays(std::int64_t days);
  NativeNotificationsBuilder& OpenIntent(std::string intentInfo);
  NativeNotificationsBuilder& Sound(bool enabled);
  NativeNotificationsBuilder& VisibleIcon(bool isVisible);
  NativeNotificationsBuilder& OpenUrl(std::string url);
  NativeNotificationsBuilder& Background(std::string resName);
  NativeNotificationsBuilder& SmallIcon(std::string smallIconName);
  NativeNotificationsBuilder& StyleType(std::string name);
  [[deprecated("Use StyleType( string ) instead")]] NativeNotificationsBuilder& StyleType(int type);

  // Schedules the notification; without a target time it logs an error and does nothing.
  void Build();

  // The record as the plug-in receives it.
  std::string ToJson() const;
};

class NativeNotifications {
 public:
  using Builder = NativeNotificationsBuilder;

  static constexpr const char* defaultBackgroundName = notification_defaults::kBackgroundName;
  static constexpr const char* defaultSmallIconName = notification_defaults::kSmallIconName;
  static constexpr const char* defaultStyleName = notification_defaults::kStyleName;

  [[deprecated("Better use NativeNotifications.Builder() instead")]] static void Notify(
      const std::string& title, const std::string& message, std::int64_t delay,
      std::int64_t repeatRate = 0, const std::string& intentInfo = "", bool sound = true,
      bool vibrate = true, const std::string& url = "",
      const std::string& backgroundName = defaultBackgroundName);
  static void CancelById(int id);
  static void CancelAllNotifications();
  static void RestorePausedNotifications();
  static std::optional<std::string> GetLaunchIntent();
  static std::optional<std::string> GetAllNotifications();
  static void CancelObsoleteNotifications();

  // The platform implementation, made on first use; it lives for the run.
  static INativeNotification& instance();
};

}  // namespace Kedo
