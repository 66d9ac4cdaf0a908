// The scene builders: the daily target in fixed zones and across summer time, the text by
// system language, the once-per-install guard, the weekly reminder, the remote switch, and the
// game's own pair of builders.
#include "services/notifications/notification_builder.h"

#include <cstdlib>
#include <ctime>

#include "notification_test_world.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "services/notifications/autonomous_notification_builder.h"

namespace Kedo::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogType;
using engine::SystemLanguage;

// Checks what the notification builders schedule, for when and with which text, mostly by reading
// back the JSON file the plug-in keeps. A test calls Start for a world on its data folder, sets up
// a builder on an inactive object, then either calls Build or runs the world until the builder
// acts by itself. A second Start plays a restart of the game: scheduled records and prefs carry
// over, and several tests depend on that. The clock stands still while frames run, so targets are
// compared to the millisecond.
std::int64_t Utc(int year, int month, int day, int hour, int minute) {
  return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc).ToUnixTimeMilliseconds();
}

// The order matters: English is second, so a test can tell the fallback to English from the
// fallback to the first entry.
const std::vector<LocalizedNotify> kTexts = {{SystemLanguage::French, "Bonsoir", "fr"},
                                             {SystemLanguage::English, "Evening", "en"},
                                             {SystemLanguage::Russian, "Вечер", "ru"}};

class BuilderTest : public NotificationTest {
 protected:
  // A builder that waits for the test to call Build.
  template <class T = NotificationBuilder>
  T* Make(int id, std::int64_t minutes, std::int64_t repeatRate = 0,
          std::vector<LocalizedNotify> texts = kTexts) {
    engine::GameObject* object = engine::GameObject::Create("Notes");
    // The component wakes when its object becomes active, so the fields below are set while it is
    // inactive; otherwise it would wake with its defaults.
    object->SetActive(false);
    T* builder = object->AddComponent<T>();
    builder->awakeBuild = false;
    builder->info = NativeNotifications::Builder(id, "", "");
    builder->info.targetTime = minutes;
    builder->info.repeatRate = repeatRate;
    builder->localizedText = std::move(texts);
    object->SetActive(true);
    return builder;
  }
  std::int64_t TargetOf(int id) const {
    for (const auto& record : Scheduled()) {
      if (record["id"] == id) return record["targetTime"].get<std::int64_t>();
    }
    // Real targets here are positive Unix milliseconds, so a missing record cannot pass for one.
    return -1;
  }
};

// Tomorrow is counted from the local date. At UTC+14 the fixed now is 2 May 02:00, so the target
// is 3 May 18:30 local, or 04:30 UTC. At UTC-10 it is 1 May 02:00, and 2 May 18:30 local is that
// same instant. At UTC+5:45 the target is 2 May 18:30 less 5:45, or 12:45 UTC.
TEST_F(BuilderTest, TheDailyTargetIsTomorrowAtItsMinutesInFixedZones) {
  const struct {
    int offsetMinutes;
    std::int64_t expected;
  } cases[] = {
      {840, Utc(2024, 5, 3, 4, 30)},   // UTC+14: already Thursday 02:00 there
      {-600, Utc(2024, 5, 3, 4, 30)},  // UTC-10: still Wednesday 02:00 there
      {345, Utc(2024, 5, 2, 12, 45)},  // UTC+5:45
  };
  for (const auto& c : cases) {
    Start();
    engine::Clock::SetLocalOffsetForTests(c.offsetMinutes);
    auto* builder = Make(10, 18 * 60 + 30);
    builder->Build();
    EXPECT_EQ(TargetOf(10), c.expected) << c.offsetMinutes;
    // If Build wrote its result back into info, a second Build would take a timestamp for minutes
    // of the day.
    EXPECT_EQ(builder->info.targetTime, 18 * 60 + 30);  // the authored minutes stay
  }
}

// Adding 24 hours to today's time would be an hour off. Berlin is UTC+1 in winter and UTC+2 in
// summer, so 18:30 is 16:30 UTC on 31 March and 17:30 UTC on 27 October. On 31 March 02:30 does
// not exist; it is read with the winter offset, giving 01:30 UTC, which clocks there show as
// 03:30.
TEST_F(BuilderTest, TheDailyTargetKeepsItsWallClockTimeAcrossSummerTime) {
  setenv("TZ", "Europe/Berlin", 1);  // this test's own process
  tzset();
  const struct {
    std::int64_t now;
    int minutes;
    std::int64_t expected;
    const char* what;
  } cases[] = {
      {Utc(2024, 3, 30, 11, 0), 18 * 60 + 30, Utc(2024, 3, 31, 16, 30), "into summer time"},
      {Utc(2024, 10, 26, 10, 0), 18 * 60 + 30, Utc(2024, 10, 27, 17, 30), "out of summer time"},
      {Utc(2024, 3, 30, 11, 0), 2 * 60 + 30, Utc(2024, 3, 31, 1, 30), "02:30 in the gap"},
      {Utc(2024, 10, 26, 10, 0), 2 * 60 + 30, Utc(2024, 10, 27, 1, 30), "02:30 twice: standard"},
  };
  for (const auto& c : cases) {
    Start(engine::RuntimePlatform::Android, c.now);
    Make(11, c.minutes)->Build();
    EXPECT_EQ(TargetOf(11), c.expected) << c.what;
  }
}

TEST_F(BuilderTest, TextBySystemLanguageThenEnglishThenTheFirst) {
  const struct {
    SystemLanguage system;
    std::vector<LocalizedNotify> texts;
    const char* title;  // null: no entry at all
  } cases[] = {
      {SystemLanguage::Russian, kTexts, "Вечер"},
      {SystemLanguage::German, kTexts, "Evening"},
      {SystemLanguage::German,
       {{SystemLanguage::Italian, "Sera", ""}, {SystemLanguage::Polish, "Wieczór", ""}},
       "Sera"},
      {SystemLanguage::German, {}, nullptr},
  };
  for (const auto& c : cases) {
    // The folder outlives each pass, so without this the last case would still find id 12 from the
    // pass before.
    std::filesystem::remove(PluginFile());
    auto& w = Start();
    engine::SystemInfo::SetSystemLanguage(c.system);
    Make(12, 60, 0, c.texts)->Build();
    if (c.title) {
      ASSERT_EQ(Scheduled().size(), 1u);
      EXPECT_EQ(Scheduled()[0]["title"], c.title);
    } else {
      EXPECT_TRUE(ScheduledIds().empty());
      EXPECT_TRUE(
          w.log.Contains(LogType::Error, "NotificationBuilder: localized text for not found."));
    }
  }
}

TEST_F(BuilderTest, ARepeatingOneIsScheduledOnceOverTwoStartsAOneOffAgain) {
  Start();
  Make(20, 60, NativeNotificationsBuilder::kMillisPerDay)->Build();
  Make(21, 60)->Build();
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{20, 21}));
  EXPECT_EQ(engine::Prefs::GetString("BuildNotify_20"), "1");
  // Empties the list but leaves the BuildNotify_20 pref, so the second start shows the guard at
  // work: 20 is held back, while 21 has no guard and comes again.
  NativeNotifications::CancelAllNotifications();

  Start();
  Make(20, 60, NativeNotificationsBuilder::kMillisPerDay)->Build();
  Make(21, 60)->Build();
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{21}));
}

// The once-per-install guard is stored under the id, as in BuildNotify_20, so a repeating
// notification needs an id that stays the same.
TEST_F(BuilderTest, ARepeatingOneWithoutAFixedIdIsRefused) {
  auto& w = Start();
  Make(-1, 60, NativeNotificationsBuilder::kMillisPerDay)->Build();
  EXPECT_TRUE(ScheduledIds().empty());
  EXPECT_TRUE(w.log.Contains(LogType::Error, "a repeating notification needs a fixed id"));
}

TEST_F(BuilderTest, AwakeBuildsThreeSecondsLaterAndNeverOnAGoneComponent) {
  auto& w = Start();
  engine::GameObject* object = engine::GameObject::Create("Notes");
  object->SetActive(false);
  auto* builder = object->AddComponent<NotificationBuilder>();
  builder->info = NativeNotifications::Builder(30, "", "");
  builder->info.targetTime = 60;
  builder->localizedText = kTexts;
  object->SetActive(true);
  // The two runs bracket the three-second delay: nothing at 2.9 s, scheduled by 3.1 s.
  w.RunFor(2.9);
  EXPECT_TRUE(ScheduledIds().empty());
  w.RunFor(0.2);
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{30}));

  // Record 30 has to go first, or the final check for an empty list could not pass.
  NativeNotifications::CancelAllNotifications();
  engine::GameObject* gone = engine::GameObject::Create("Gone");
  gone->AddComponent<NotificationBuilder>()->localizedText = kTexts;
  engine::Object::Destroy(gone);
  w.RunFor(4);
  EXPECT_TRUE(ScheduledIds().empty());
  EXPECT_FALSE(w.log.Contains(LogType::Exception, ""));
}

class WeeklyTest : public BuilderTest {
 protected:
  // Make turns awakeBuild off, and these tests never call Build on the result: the reminder comes
  // from the component's own timer once the world has run long enough.
  AutonomousNotificationBuilder* Weekly() { return Make<AutonomousNotificationBuilder>(40, 0); }
  std::string RecordsFile() const {
    return dataDir_ + "/" + engine::Application::identifier() + "Notification.json";
  }
};

TEST_F(WeeklyTest, ReplacedUnderItsIdAtEveryStartAWeekLessFiveSecondsAhead) {
  auto& w = Start();
  Weekly();
  EXPECT_EQ(ReadFile(RecordsFile()), R"({"Items":[]})");  // inside the data folder
  w.RunFor(5.1);
  EXPECT_EQ(TargetOf(40), kNowMs + 7 * NativeNotificationsBuilder::kMillisPerDay - 5000);
  // The scheduled list is diagnostic output: an ordinary line, never an error line.
  EXPECT_TRUE(w.log.Contains(LogType::Log, "40: \"Bonsoir\"") ||
              w.log.Contains(LogType::Log, "40: \"Evening\""));
  EXPECT_FALSE(w.log.Contains(LogType::Error, "40: "));

  const std::int64_t later = kNowMs + 3 * NativeNotificationsBuilder::kMillisPerDay;
  // Nothing is cancelled before this restart, so record 40 is still in the file; a single id
  // afterwards shows that it was replaced and not added to.
  auto& again = Start(engine::RuntimePlatform::Android, later);
  Weekly();
  again.RunFor(5.1);
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{40}));
  EXPECT_EQ(TargetOf(40), later + 7 * NativeNotificationsBuilder::kMillisPerDay - 5000);
}

TEST_F(WeeklyTest, ADamagedPluginFileIsSetAsideAndTheReminderComesBack) {
  Start();
  // The first Start created the folder for this cut-off JSON; the next Start meets the damaged
  // file.
  std::ofstream(PluginFile()) << "{\"notifications\": [";
  auto& w = Start();
  Weekly();
  w.RunFor(5.1);
  // Scheduled throws on text that does not parse, so this also shows that a readable file was
  // written again.
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{40}));
  EXPECT_TRUE(w.log.Contains(LogType::Warning, "are damaged"));
}

TEST_F(WeeklyTest, AnUnreadableRecordsFileIsAnEmptyListAndOneError) {
  Start();
  std::ofstream(RecordsFile()) << "{\"Items\": [{\"title\": 3}]";
  auto& w = Start();
  Weekly();
  // Waking left the bad file in place, so this read fails as well and logs the second error.
  EXPECT_TRUE(AutonomousNotificationBuilder::ReadRecords().empty());
  EXPECT_EQ(w.log.Count("does not read, taken as empty"), 2);  // on waking, and on asking
}

TEST_F(WeeklyTest, TheRemoteSwitchBeforeTheBuilderWakes) {
  Start();
  Make(50, 60, NativeNotificationsBuilder::kMillisPerDay)->Build();  // the daily one
  auto& w = Start();  // settings loaded before the scene with the builder
  // The settings key is spelled differently from the isUsedNotification field it drives, so
  // renaming one does not cover the other.
  LoadRemoteSettings(R"({"isUsedNitification": false})");
  auto* weekly = Weekly();
  EXPECT_FALSE(weekly->isUsedNotification);
  w.RunFor(5.1);
  EXPECT_TRUE(ScheduledIds().empty());  // the daily one cancelled, the weekly not made
  EXPECT_EQ(ReadFile(RecordsFile()), R"({"Items":[]})");
  // The default of 1 would come back if nothing had been stored, so 0 shows that the switch was
  // saved.
  EXPECT_EQ(engine::Prefs::GetInt("AutonomousNotification", 1), 0);
  // The daily one's guard stays: it is not scheduled again, even with the switch back on.
  LoadRemoteSettings(R"({"isUsedNitification": true})");
  Make(50, 60, NativeNotificationsBuilder::kMillisPerDay)->Build();
  EXPECT_TRUE(ScheduledIds().empty());
}

TEST_F(WeeklyTest, TheRemoteSwitchAfterTheBuilderWokeAndAWriteError) {
  auto& w = Start();
  AutonomousNotificationBuilder::timeForCreateNotification = 60;  // not during the load
  Weekly();
  Make(51, 60)->Build();
  // The file goes first because a directory cannot take a name already in use. A directory at that
  // path makes the write fail whatever the user's permissions.
  std::filesystem::remove(RecordsFile());
  std::filesystem::create_directory(RecordsFile());  // the file cannot be written
  LoadRemoteSettings(R"({"isUsedNitification": false})");
  EXPECT_TRUE(ScheduledIds().empty());
  EXPECT_TRUE(w.log.Contains(LogType::Error, "AutonomousNotificationBuilder: " + RecordsFile()));
  // Runs past the 60 s delay set above, to show that the reminder still waiting when the switch
  // came is not made either.
  w.RunFor(61);
  EXPECT_TRUE(ScheduledIds().empty());
}

}  // namespace
}  // namespace Kedo::testing
