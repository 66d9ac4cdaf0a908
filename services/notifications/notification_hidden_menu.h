// The developer menu's notification entries: the "Test Push" button and the list of scheduled
// notifications in the project information.
#pragma once

#include <cstdint>
#include <string>

namespace Kedo {

struct NotificationHiddenMenu {
  static constexpr int kTestPushId = 10020;
  static constexpr std::int64_t kTestPushDelayMillis = 10'000;

  // Schedules a notification ten seconds ahead and quits, so that it arrives with the app
  // closed. Off Android nothing is scheduled; the app still quits.
  static void TestPush();
  // Appends the scheduled notifications (nothing off Android) and a line end.
  static void AppendActiveNotificationInfo(std::string& text);
};

}  // namespace Kedo
