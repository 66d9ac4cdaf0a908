// The notification plug-in: the seven calls, the records file that outlives a restart, and a
// damaged file that is set aside.
#include "engine/android/notification_plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/android/java_class_registry.h"
#include "engine/testing/world.h"
#include "platform/android.h"
#include "platform/application.h"
#include "platform/datetime.h"

namespace engine {
namespace {

using detail::NotificationPlugin;

// Drives the notification plug-in through named static calls, as the game does, and checks the
// list it keeps, the text it reports and the records file it leaves on disk. Each test makes a
// World over the fixture's data folder, calls Prepare, and only then talks to the plug-in. The
// clock stands still at this instant, so target times are written as offsets from it and the
// expected texts can be literal. A World made later in the same test uses the same folder, which
// is how a restart is played.
constexpr std::int64_t kNowMs = 1'714'564'800'000;  // 2024-05-01 12:00:00 UTC

// Times and the repeat rate are in milliseconds, and a rate of 0 means the notification comes
// once. The title is pasted into the JSON unescaped, so it must hold no quote or backslash.
std::string Builder(int id, const std::string& title, std::int64_t targetTime,
                    std::int64_t repeatRate = 0) {
  return R"({"id":)" + std::to_string(id) + R"(,"title":")" + title +
         R"(","message":"Sleep well","targetTime":)" + std::to_string(targetTime) +
         R"(,"repeatRate":)" + std::to_string(repeatRate) +
         R"(,"intentInfo":"","sound":1,"visibleIcon":1,"url":"","backgroundName":"kedo_style_1"})";
}

// Keeps the plug-in's own order, so comparing with a vector checks the order as well as the ids.
std::vector<int> ScheduledIds() {
  std::vector<int> ids;
  for (const auto& record : NotificationPlugin::Scheduled()) ids.push_back(record.id);
  return ids;
}

// Calls the plug-in the way the game does, the activity first.
class Plugin {
 public:
  Plugin()
      : class_(NotificationPlugin::kClassName),
        activity_(AndroidJavaClass(kAndroidPlayerClassName)
                      .GetStatic<AndroidJavaObject>("currentActivity")) {}
  // Puts the activity before the given arguments and drops any result; Query is the form for calls
  // that return text.
  template <class... Args>
  void Call(const std::string& method, Args&&... args) {
    class_.CallStatic(method, activity_, std::forward<Args>(args)...);
  }
  std::string Query(const std::string& method) {
    return class_.CallStatic<std::string>(method, activity_);
  }

 private:
  AndroidJavaClass class_;
  AndroidJavaObject activity_;
};

class NotificationPluginTest : public ::testing::Test {
 protected:
  // After each World is made: its start wipes the platform and the fixed clock.
  static void Prepare() {
    Application::SetPlatform(RuntimePlatform::Android);
    Clock::SetNow(DateTime::FromUnixTimeMilliseconds(kNowMs));
  }
  // Runs after the test body, so the test's World is already gone when its folder is removed. The
  // fixed clock is shared by the whole process and would otherwise reach into later tests.
  void TearDown() override {
    Clock::ClearNow();
    std::filesystem::remove_all(dataDir_);
  }
  testing::WorldOptions Options() {
    testing::WorldOptions options;
    options.dataDir = dataDir_;
    return options;
  }
  // The test's name keeps tests of this fixture out of each other's records. The fixture is
  // constructed while its test is current, so current_test_info() is not null here.
  std::string dataDir_ =
      (std::filesystem::temp_directory_path() /
       ("nl-notify-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
          .string();
};

TEST_F(NotificationPluginTest, SchedulesReplacesCancelsAndDescribes) {
  testing::World world(Options());
  Prepare();
  Plugin plugin;
  plugin.Call("initNotification", Builder(7, "Bedtime", kNowMs + 60'000, 86'400'000));
  plugin.Call("initNotification", Builder(9, "Come back", kNowMs + 120'000));
  plugin.Call("initNotification", Builder(7, "Bedtime again", kNowMs + 60'000, 86'400'000));
  // The second call with id 7 replaces the first and goes to the end: 7, 9, 7 leaves 9, 7.
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{9, 7}));
  EXPECT_EQ(plugin.Query("getAllSavedNotificationsString"),
            "9: \"Come back\" at 2024-05-01 12:02:00 UTC\n"
            "7: \"Bedtime again\" at 2024-05-01 12:01:00 UTC, every 86400 s");
  // Index 1 is id 7, which moved behind 9 when it was replaced.
  EXPECT_EQ(NotificationPlugin::Scheduled()[1].fields["backgroundName"],
            "kedo_style_1");  // kept as sent

  plugin.Call("cancelNotificationById", 9);
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{7}));
  plugin.Call("cancelAllNotification");
  EXPECT_TRUE(ScheduledIds().empty());
  EXPECT_EQ(plugin.Query("getAllSavedNotificationsString"), "");
}

TEST_F(NotificationPluginTest, ObsoleteOnesGoRepeatingAndFutureOnesStay) {
  testing::World world(Options());
  Prepare();
  Plugin plugin;
  plugin.Call("initNotification", Builder(1, "past", kNowMs - 1));
  plugin.Call("initNotification", Builder(2, "past, repeating", kNowMs - 1, 60'000));
  plugin.Call("initNotification", Builder(3, "future", kNowMs + 1));
  // The clock stands at kNowMs, so 1 and 2 are both overdue by 1 ms. Only 1 goes, because 2
  // repeats; 3 is still 1 ms ahead.
  plugin.Call("cancelObsoleteNotifications");
  // Restoring must neither bring 1 back nor list 2 and 3 twice.
  plugin.Call("restoreNotifications");
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{2, 3}));
}

TEST_F(NotificationPluginTest, ScheduledNotificationsSurviveARestart) {
  {
    // This World ends with the block, so the next one can learn of the notification only from the
    // data folder.
    testing::World world(Options());
    Prepare();
    Plugin().Call("initNotification", Builder(10020, "Test Title", kNowMs + 10'000));
  }
  testing::World world(Options());
  Prepare();
  EXPECT_EQ(Plugin().Query("getAllSavedNotificationsString"),
            "10020: \"Test Title\" at 2024-05-01 12:00:10 UTC");
}

TEST_F(NotificationPluginTest, ADamagedFileIsSetAsideAndTheListStartsEmpty) {
  // In turn: JSON that breaks off, a list where an object belongs, a record without an id, and a
  // target time that is not a number.
  const char* damaged[] = {"{\"notifications\": [", "[]",
                           "{\"notifications\": [{\"title\": \"no id\"}]}",
                           "{\"notifications\": [{\"id\": 1, \"targetTime\": \"soon\"}]}"};
  for (const char* text : damaged) {
    testing::World world(Options());
    Prepare();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first plug-in call reads it.
    std::ofstream(NotificationPlugin::recordsPath()) << text;
    Plugin plugin;
    EXPECT_EQ(plugin.Query("getAllSavedNotificationsString"), "") << text;
    EXPECT_TRUE(world.log.Contains(LogType::Warning, "are damaged")) << text;
    EXPECT_FALSE(std::filesystem::exists(NotificationPlugin::recordsPath())) << text;
    plugin.Call("initNotification", Builder(5, "fresh", kNowMs + 1));  // a fresh file works
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{5})) << text;
    // Clears what this round wrote, so the next text meets an empty folder.
    std::filesystem::remove_all(dataDir_);
  }
}

TEST_F(NotificationPluginTest, BadArgumentsThrowAndChangeNothing) {
  testing::World world(Options());
  Prepare();
  // The Plugin helper adds the activity by itself, so calls with a missing or wrong one need the
  // bare class.
  AndroidJavaClass notification(NotificationPlugin::kClassName);
  Plugin plugin;
  plugin.Call("initNotification", Builder(1, "kept", kNowMs + 1));
  EXPECT_THROW(notification.CallStatic("cancelAllNotification"),
               AndroidJavaException);  // no activity
  EXPECT_THROW(notification.CallStatic("cancelAllNotification", "activity"), AndroidJavaException);
  EXPECT_THROW(plugin.Call("initNotification", "{\"title\": \"no id\"}"), AndroidJavaException);
  EXPECT_THROW(plugin.Call("initNotification", "not json"), AndroidJavaException);
  EXPECT_THROW(plugin.Call("cancelNotificationById", "1"), AndroidJavaException);
  // Two of the refused calls would have cleared the list and one names id 1 as a string, so the
  // surviving record shows that each was turned down before it acted.
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{1}));
}

TEST_F(NotificationPluginTest, LaunchIntentIsWhatOpenedTheApp) {
  testing::World world(Options());
  Prepare();
  Plugin plugin;
  EXPECT_EQ(plugin.Query("getLastIntentContent"), "");
  NotificationPlugin::SetLaunchIntent("room=aquarium");
  EXPECT_EQ(plugin.Query("getLastIntentContent"), "room=aquarium");
}

}  // namespace
}  // namespace engine
