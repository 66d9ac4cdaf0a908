// The notifications the game schedules: a daily reminder at a calm early-evening hour and the
// weekly come-back note, both for the grown-up. They sit on one object that lives for the run,
// made the first time the logo scene becomes active (later visits to it add nothing).
#pragma once

#include "platform/objects.h"

namespace game {

struct BedtimeNotifications {
  static constexpr const char* kObjectName = "BedtimeNotifications";
  static constexpr const char* kLogoScene = "MainMenu";
  static constexpr int kDailyId = 4101;
  static constexpr int kWeeklyId = 4102;
  static constexpr int kDailyMinutes = 18 * 60 + 30;  // 18:30 local
  static constexpr const char* kSmallIcon = "nl_notify_small_moon";
  static constexpr const char* kBackground = "nl_notify_night_sky";
  static constexpr const char* kStyle = "nl_notification_calm";

  // The object with both builders; made once per run.
  static engine::GameObject* Ensure();
};

}  // namespace game
