// The game's notifications: one object made with the logo scene, the daily reminder at 18:30
// local and the weekly come-back note, in the system language.
#include "game/notifications/bedtime_notifications.h"

#include "../services/notifications/notification_test_world.h"
#include "platform/device.h"
#include "platform/scene.h"
#include "services/notifications/native_notifications.h"

namespace Kedo::testing {
namespace {

using engine::SystemLanguage;

TEST_F(NotificationTest, TheGameCarriesOneObjectWithTheDailyAndTheWeeklyBuilder) {
  auto& w = Start();
  engine::SystemInfo::SetSystemLanguage(SystemLanguage::Polish);
  engine::Clock::SetLocalOffsetForTests(0);
  auto logo = engine::SceneManager::CreateScene(game::BedtimeNotifications::kLogoScene);
  engine::SceneManager::SetActiveScene(logo);
  engine::GameObject* first = engine::GameObject::Find(game::BedtimeNotifications::kObjectName);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(game::BedtimeNotifications::Ensure(), first);  // once, also when the logo comes again
  w.RunFor(5.1);
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{game::BedtimeNotifications::kDailyId,
                                              game::BedtimeNotifications::kWeeklyId}));
  const auto records = Scheduled();
  EXPECT_EQ(
      records[0]["targetTime"],
      engine::DateTime(2024, 5, 2, 18, 30, 0, engine::DateTimeKind::Utc).ToUnixTimeMilliseconds());
  EXPECT_EQ(records[0]["repeatRate"], NativeNotificationsBuilder::kMillisPerDay);
  EXPECT_EQ(records[0]["title"], "Zbliża się pora snu");
  EXPECT_EQ(records[1]["smallIconName"], game::BedtimeNotifications::kSmallIcon);
}

}  // namespace
}  // namespace Kedo::testing
