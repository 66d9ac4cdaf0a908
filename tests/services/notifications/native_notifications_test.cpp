// The notification facade over the plug-in: building, the record it receives, the target times,
// the platform switch, native failures and the developer menu's entries.
#include "services/notifications/native_notifications.h"

#include "engine/android/java_class_registry.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "notification_test_world.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "services/notifications/android_notification.h"
#include "services/notifications/json_helper.h"
#include "services/notifications/notification_hidden_menu.h"
#include "services/notifications/notification_info.h"

namespace Kedo::testing {
namespace {

using engine::LogType;
using Builder = NativeNotifications::Builder;

// Follows a notification from the builder's chained calls to the record the plug-in keeps, and
// checks what cancelling, native failures and other platforms do to it. Start comes first in each
// fixture test and sets the platform; called again, it acts as a restart that keeps the plug-in's
// file and the preferences. The clock stands at Wednesday, 1 May 2024, 12:00 UTC, which is kNowMs,
// so target times can be compared exactly.
TEST_F(NotificationTest, BuildWithoutATimeIsRefusedAndSchedulesNothing) {
  auto& w = Start();
  Builder().Build();
  Builder(5, "t", "m").RepeatDays(1).Build();
  EXPECT_EQ(w.log.Count("NativeNotifications: Unable to build a notification without target time."),
            2);
  EXPECT_TRUE(ScheduledIds().empty());
}

TEST_F(NotificationTest, AnIdOfMinusOneIsDrawnFrom50To1499) {
  Start();
  // The id is random, so the range is tried forty times. Two draws may coincide, which is why the
  // number of scheduled notifications is not checked.
  for (int i = 0; i < 40; ++i) {
    Builder builder;
    builder.DelaySeconds(60).Build();
    // Read after Build: the builder itself holds the drawn id, so a caller can use it for
    // cancelling later. Both 50 and 1499 are allowed.
    EXPECT_GE(builder.id, 50);
    EXPECT_LT(builder.id, 1500);
  }
  for (int id : ScheduledIds()) EXPECT_TRUE(id >= 50 && id < 1500) << id;
}

TEST_F(NotificationTest, ThePluginReceivesTheRecordFieldByFieldInOrder) {
  auto& w = Start();
  // The text describing a built notification is logged in development builds only, so the flag has
  // to be on during Build; it is switched off again straight after.
  engine::Debug::SetDebugBuild(true);
  Builder builder(7, "Bedtime", "A story");
  // The delay is given in milliseconds and the repeat in seconds, but the record holds
  // milliseconds for both: 3600 s becomes 3,600,000.
  builder.DelayMillis(60'000)
      .RepeatSeconds(3600)
      .OpenIntent("room=sky")
      .Sound(false)
      .VisibleIcon(true)
      .OpenUrl("https://example.org")
      .Background("bg")
      .SmallIcon("small")
      .StyleType("style")
      .Build();
  engine::Debug::SetDebugBuild(false);
  // The plug-in keeps the values; the order is the one of the text it receives.
  const auto sent = nlohmann::ordered_json::parse(builder.ToJson());
  // The order can be seen only in the builder's own text, parsed with ordered_json; the ordinary
  // json type sorts its keys by name.
  std::vector<std::string> keys;
  for (const auto& item : sent.items()) {
    keys.push_back(item.key());
  }
  const auto records = Scheduled();
  // The single record is taken by index below, so the count must be right before going on.
  ASSERT_EQ(records.size(), 1u);
  const auto& r = records[0];
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "title", "message", "targetTime", "repeatRate",
                                            "intentInfo", "sound", "visibleIcon", "url",
                                            "backgroundName", "smallIconName", "styleName"}));
  EXPECT_EQ(r["id"], 7);
  EXPECT_EQ(r["title"], "Bedtime");
  EXPECT_EQ(r["message"], "A story");
  EXPECT_EQ(r["targetTime"], kNowMs + 60'000);
  EXPECT_EQ(r["repeatRate"], 3'600'000);
  EXPECT_EQ(r["intentInfo"], "room=sky");
  // The two switches travel as the numbers 0 and 1, not as JSON booleans.
  EXPECT_EQ(r["sound"], 0);
  EXPECT_EQ(r["visibleIcon"], 1);
  EXPECT_EQ(r["url"], "https://example.org");
  EXPECT_EQ(r["backgroundName"], "bg");
  EXPECT_EQ(r["smallIconName"], "small");
  EXPECT_EQ(r["styleName"], "style");
  EXPECT_TRUE(w.log.Contains("Build NativeNotification Id: 7\nMsg: Bedtime | A story\nTime: " +
                             std::to_string(kNowMs + 60'000) +
                             " Repeat: 3600000\nStyle: style\nBackground: bg\nSmall Icon: "
                             "small\nIcon: 1\nTarget URL: https://example.org"));
}

TEST_F(NotificationTest, DefaultsTheDeprecatedFormsAndTheInertStyleNumber) {
  auto& w = Start();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  Builder old("Title", "Message");
  // A builder made from title and message alone gets its id from the same range, without Build
  // being called.
  EXPECT_TRUE(old.id >= 50 && old.id < 1500);
  Builder styled(3, "a", "b");
  // The form that takes a number changes nothing: the style name checked below is still the
  // default one.
  styled.StyleType(4);
  // Builds and schedules in a single call, with the delay in milliseconds.
  NativeNotifications::Notify("Hello", "There", 5000, 0, "intent", false, true, "u", "bg");
#pragma GCC diagnostic pop
  EXPECT_EQ(styled.styleName, "kedo_notification_default");
  EXPECT_EQ(styled.backgroundName, "kedo_style_1");
  EXPECT_EQ(styled.smallIconName, "ic_notify_small_gamepad");
  EXPECT_EQ(styled.sound, 1);
  EXPECT_FALSE(w.log.Contains("Build NativeNotification"));  // not a development build
  const auto records = Scheduled();
  // The two builders above were never built, so the only record is the one from Notify.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["title"], "Hello");
  EXPECT_EQ(records[0]["targetTime"], kNowMs + 5000);
  EXPECT_EQ(records[0]["intentInfo"], "intent");
  EXPECT_EQ(records[0]["sound"], 0);
  EXPECT_EQ(records[0]["backgroundName"], "bg");
}

TEST_F(NotificationTest, TargetTimeOfAWeekdayCountsFromTodayOneMinutePastMidnight) {
  Start();
  // With no offset local time equals UTC, so the expected dates can be written directly in UTC.
  engine::Clock::SetLocalOffsetForTests(0);
  // Today is a Wednesday, 12:00: Wednesday stays today even at 08:00, which has passed.
  const struct {
    engine::DayOfWeek day;
    int dayOfMonth;
  } cases[] = {{engine::DayOfWeek::Wednesday, 1}, {engine::DayOfWeek::Thursday, 2},
               {engine::DayOfWeek::Friday, 3},    {engine::DayOfWeek::Saturday, 4},
               {engine::DayOfWeek::Sunday, 5},    {engine::DayOfWeek::Monday, 6},
               {engine::DayOfWeek::Tuesday, 7}};
  // Wednesday gives day 1, that is today, and Tuesday, the farthest, gives day 7, six days ahead.
  // The expected time is 8:31 for a requested 8:30, because one minute is added.
  for (const auto& c : cases) {
    Builder builder;
    builder.TargetTime(c.day, 8, 30);
    EXPECT_EQ(builder.targetTime,
              engine::DateTime(2024, 5, c.dayOfMonth, 8, 31, 0, engine::DateTimeKind::Utc)
                  .ToUnixTimeMilliseconds())
        << engine::DayOfWeekName(c.day);
  }
  engine::Clock::SetLocalOffsetForTests(120);  // a local reading goes back to UTC
  Builder local;
  // With an offset of 120 minutes, 20:00 local is 18:00 UTC, six hours after the fixed noon.
  local.TargetTime(engine::DateTime(2024, 5, 1, 20, 0, 0, engine::DateTimeKind::Local));
  EXPECT_EQ(local.targetTime, kNowMs + 6 * 3'600'000);
}

TEST_F(NotificationTest, CancelByIdAndCancelAll) {
  Start();
  for (int id : {1, 2, 3}) Builder(id, "t", "m").DelaySeconds(60).Build();
  NativeNotifications::CancelById(2);
  // The ids are read back from the plug-in, so the cancel must have reached its list and left the
  // neighbours alone.
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{1, 3}));
  std::string menuText;  // the developer menu's line: the plug-in's list and a line end
  NotificationHiddenMenu::AppendActiveNotificationInfo(menuText);
  // Sixty seconds after noon is 12:01:00. The menu text ends with a line end of its own.
  EXPECT_EQ(menuText, "1: \"t\" at 2024-05-01 12:01:00 UTC\n3: \"t\" at 2024-05-01 12:01:00 UTC\n");
  EXPECT_NE(NativeNotifications::GetAllNotifications().value_or("").find("3: \"t\""),
            std::string::npos);
  NativeNotifications::CancelAllNotifications();
  EXPECT_TRUE(ScheduledIds().empty());
  // An empty list is an empty string, not a missing value; a missing value means that the plug-in
  // could not be asked.
  EXPECT_EQ(NativeNotifications::GetAllNotifications(), "");
}

TEST_F(NotificationTest, ObsoleteNotificationsAreCancelledOnTheFirstBuildEverOnly) {
  Start();
  // A past one-off left by an earlier install is dropped before the first notification...
  std::ofstream(PluginFile())
      << R"({"notifications":[{"id":1,"title":"old","targetTime":1000,"repeatRate":0}]})";
  // The planted one-off has a target of 1000 ms, one second after the start of 1970, so it is long
  // past. The first Build clears it away before scheduling its own.
  Builder(2, "t", "m").DelaySeconds(60).Build();
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{2}));
  // The preference remembers across restarts that the clearing was done.
  EXPECT_EQ(engine::Prefs::GetInt("ObsoleteNotifications"), 1);
  // ...and never again, also after a restart.
  Start();
  // A target in the year 2000 is as obsolete as the first one was. It survives the following Build
  // only because the clearing is not repeated.
  Builder(3, "past", "m").TargetTime(engine::DateTime(2000, 1, 1, 0, 0, 0)).Build();
  Builder(4, "t", "m").DelaySeconds(60).Build();
  // Id 2 comes from before the restart, so the plug-in's file was kept.
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{2, 3, 4}));
}

TEST_F(NotificationTest, AMissingClassOrAThrowingCallIsLoggedOnceThenSilent) {
  const struct {
    engine::detail::PluginFailure failure;
    const char* error;
  } cases[] = {{engine::detail::PluginFailure::ClassMissing,
                "NativeNotifications: com.veroruvuziv.notification.Notification class not found"},
               {engine::detail::PluginFailure::CallThrows,
                "NativeNotifications: Exeption in method cancelAllNotification with 1 args\n"}};
  for (const auto& c : cases) {
    // A new start for each case, because an error is reported once and the first case would
    // otherwise silence the second.
    auto& w = Start();
    engine::detail::JavaClassRegistry::SetFailure(AndroidNotification::native_android_class_name,
                                                  c.failure);
    // This has to be the first call after the failure is set: it is the one that logs, and the
    // second case expects its method name in the message. The three calls after it must stay
    // silent.
    NativeNotifications::CancelAllNotifications();
    Builder(5, "t", "m").DelaySeconds(60).Build();
    EXPECT_FALSE(NativeNotifications::GetAllNotifications().has_value());
    EXPECT_FALSE(NativeNotifications::GetLaunchIntent().has_value());
    EXPECT_EQ(CountOf(LogType::Error, c.error), 1) << w.log.Dump();
    // Counting by the bare prefix shows that no other error of the facade was logged besides the
    // expected one.
    EXPECT_EQ(CountOf(LogType::Error, "NativeNotifications:"), 1) << w.log.Dump();
    // The failure is held by the registry and not by the world, so it is lifted before the
    // plug-in's list is read and before the next case.
    engine::detail::JavaClassRegistry::SetFailure(AndroidNotification::native_android_class_name,
                                                  engine::detail::PluginFailure::None);
    EXPECT_TRUE(ScheduledIds().empty());
  }
}

TEST_F(NotificationTest, OffAndroidEveryCallIsSilentAndTheMenuLineEmpty) {
  auto& w = Start(engine::RuntimePlatform::LinuxPlayer);
  Builder(5, "t", "m").DelaySeconds(60).Build();
  NativeNotifications::CancelById(5);
  NativeNotifications::CancelAllNotifications();
  NativeNotifications::RestorePausedNotifications();
  NativeNotifications::CancelObsoleteNotifications();
  EXPECT_FALSE(NativeNotifications::GetLaunchIntent().has_value());
  EXPECT_FALSE(NativeNotifications::GetAllNotifications().has_value());
  // Starts with text already in it, to show that the entry is appended: with no list to add, the
  // line end is still written.
  std::string text = "Version 1\n";
  NotificationHiddenMenu::AppendActiveNotificationInfo(text);
  EXPECT_EQ(text, "Version 1\n\n");
  // The plug-in's file was never created, so the calls stopped before reaching it.
  EXPECT_FALSE(std::filesystem::exists(PluginFile()));
  EXPECT_EQ(CountOf(LogType::Error, ""), 0) << w.log.Dump();
}

TEST_F(NotificationTest, TestPushSchedulesTenSecondsAheadAndQuits) {
  auto& w = Start();
  NotificationHiddenMenu::TestPush();
  const auto records = Scheduled();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["id"], 10020);
  EXPECT_EQ(records[0]["title"], "Test Title");
  EXPECT_EQ(records[0]["message"], "Test message");
  // Ten seconds ahead of the fixed clock, leaving time for the application to be gone when it
  // appears.
  EXPECT_EQ(records[0]["targetTime"], kNowMs + 10'000);
  EXPECT_TRUE(w.log.Contains("Application.Quit"));

  auto& desktop = Start(engine::RuntimePlatform::LinuxPlayer);
  // The Android half left its file behind; it is removed so that a file found afterwards could
  // only come from the second call.
  std::filesystem::remove(PluginFile());
  NotificationHiddenMenu::TestPush();
  EXPECT_FALSE(std::filesystem::exists(PluginFile()));
  // Quitting does not depend on the platform, although nothing was scheduled here.
  EXPECT_TRUE(desktop.log.Contains("Application.Quit"));
}

TEST_F(NotificationTest, TheMenuEntriesAreRegistered) {
  // Looks for an entry by kind and routine name and accepts it only with priority 0, so a changed
  // priority fails as well.
  const auto has = [](HiddenMenuExtension kind, const std::string& routine) {
    for (const auto& entry : HiddenMenuRegistry::Entries()) {
      if (entry.attribute.type == kind && entry.attribute.priority == 0 &&
          entry.routineName == routine) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(has(HiddenMenuExtension::Utility, "AddTestButtonToHiddenMenu"));
  EXPECT_TRUE(has(HiddenMenuExtension::BuildInfo, "AddActiveNotificationInfoToHiddenMenu"));
}

TEST(NotificationInfoTest, TextFormAndTheItemsWrapper) {
  NotificationInfo info{"Sleep", 1000, 7, engine::DayOfWeek::Monday, 18, 30, 5, true};
  // The text form names the weekday, writes the flag as True and ends with a comma and a space.
  EXPECT_EQ(info.ToString(),
            "title:Sleep, targetTime:1000, id:7, day:Monday, hour:18, minute:30, second:5, "
            "isCreated:True, ");
  const std::string json = JsonHelper::ToJson(std::vector<NotificationInfo>{info});
  // In JSON the same weekday is the number 1 and the flag is a lower-case true, and the list is
  // wrapped in an object under Items.
  EXPECT_EQ(json, R"({"Items":[{"title":"Sleep","targetTime":1000,"id":7,"day":1,"hour":18,)"
                  R"("minute":30,"second":5,"isCreated":true}]})");
  // The second argument asks for the indented form, recognised by Items on a line of its own after
  // four spaces.
  EXPECT_NE(JsonHelper::ToJson(std::vector<NotificationInfo>{info}, true).find("\n    \"Items\""),
            std::string::npos);
  const auto again = JsonHelper::FromJson<NotificationInfo>(json);
  ASSERT_EQ(again.size(), 1u);
  // Comparing the text forms covers all the fields in one go after the way there and back.
  EXPECT_EQ(again[0].ToString(), info.ToString());
  // Refused in turn: no text, a bare list without the wrapper, Items that is not a list, an item
  // with fields left out, a fractional time where a whole number is needed, and weekday 9, outside
  // 0 to 6.
  for (
      const char* bad :
      {"", "[]", R"({"Items":{}})", R"({"Items":[{"title":"x"}]})",
       R"({"Items":[{"title":"x","targetTime":1.5,"id":1,"day":0,"hour":0,"minute":0,"second":0,"isCreated":false}]})",
       R"({"Items":[{"title":"x","targetTime":1,"id":1,"day":9,"hour":0,"minute":0,"second":0,"isCreated":false}]})"}) {
    EXPECT_ANY_THROW(JsonHelper::FromJson<NotificationInfo>(bad)) << bad;
  }
}

}  // namespace
}  // namespace Kedo::testing
