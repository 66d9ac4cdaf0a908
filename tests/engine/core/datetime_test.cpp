// Dates and durations: the calendar, arithmetic, UTC and local readings, the clock.
#include "platform/datetime.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/testing/world.h"
#include "platform/exceptions.h"

namespace engine {
namespace {

// ---- Calendar ----------------------------------------------------------------------------------

struct KnownDate {
  int year, month, day, hour, minute, second, millisecond;
  std::int64_t ticks;
  DayOfWeek dayOfWeek;
  int dayOfYear;
  const char* text;
};

TEST(DateTimeTest, KnownDatesMatchTheirTicksBothWays) {
  const KnownDate kDates[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1, "0001-01-01 00:00:00"},
      {1, 12, 31, 12, 0, 0, 0, 314'928'000'000'000, DayOfWeek::Monday, 365, "0001-12-31 12:00:00"},
      {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday, 1,
       "1970-01-01 00:00:00"},
      {2000, 2, 29, 0, 0, 0, 0, 630'873'792'000'000'000, DayOfWeek::Tuesday, 60,
       "2000-02-29 00:00:00"},
      {2000, 3, 1, 0, 0, 0, 0, 630'874'656'000'000'000, DayOfWeek::Wednesday, 61,
       "2000-03-01 00:00:00"},
      {2024, 12, 31, 23, 59, 59, 999, 638'712'863'999'990'000, DayOfWeek::Tuesday, 366,
       "2024-12-31 23:59:59"},
      {9999, 12, 31, 0, 0, 0, 0, 3'155'378'112'000'000'000, DayOfWeek::Friday, 365,
       "9999-12-31 00:00:00"},
  };
  for (const KnownDate& k : kDates) {
    SCOPED_TRACE(k.text);
    const DateTime built(k.year, k.month, k.day, k.hour, k.minute, k.second, k.millisecond);
    EXPECT_EQ(built.Ticks(), k.ticks);
    EXPECT_EQ(built.Kind(), DateTimeKind::Unspecified);

    const DateTime read(k.ticks);
    EXPECT_EQ(read.Year(), k.year);
    EXPECT_EQ(read.Month(), k.month);
    EXPECT_EQ(read.Day(), k.day);
    EXPECT_EQ(read.Hour(), k.hour);
    EXPECT_EQ(read.Minute(), k.minute);
    EXPECT_EQ(read.Second(), k.second);
    EXPECT_EQ(read.Millisecond(), k.millisecond);
    EXPECT_EQ(read.DayOfWeek(), k.dayOfWeek);
    EXPECT_EQ(read.DayOfYear(), k.dayOfYear);
    EXPECT_EQ(read.ToString(), k.text);
  }
  EXPECT_EQ(DateTime::MaxValue(), DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9'999));
}

TEST(DateTimeTest, AWeekWalksThroughEveryDayName) {
  const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                          "Thursday", "Friday", "Saturday"};
  DateTime day(2024, 6, 2, 21, 0, 0);  // a Sunday evening
  for (int i = 0; i < 14; ++i, day = day.AddDays(1)) {
    EXPECT_EQ(static_cast<int>(day.DayOfWeek()), i % 7) << day.ToString();
    EXPECT_EQ(DayOfWeekName(day.DayOfWeek()), kNames[i % 7]);
  }
}

TEST(DateTimeTest, CalendarRulesForLeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
}

TEST(DateTimeTest, OutOfRangeArgumentsThrowNamingTheParameter) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* paramName;
  };
  const Case kCases[] = {
      {"year 0", [] { DateTime(0, 1, 1); }, "year"},
      {"year 10000", [] { DateTime(10000, 1, 1); }, "year"},
      {"month 0", [] { DateTime(2024, 0, 1); }, "month"},
      {"month 13", [] { DateTime(2024, 13, 1); }, "month"},
      {"day 0", [] { DateTime(2024, 1, 0); }, "day"},
      {"29 February of a common year", [] { DateTime(2023, 2, 29); }, "day"},
      {"31 April", [] { DateTime(2024, 4, 31); }, "day"},
      {"hour 24", [] { DateTime(2024, 1, 1, 24, 0, 0); }, "hour"},
      {"minute 60", [] { DateTime(2024, 1, 1, 0, 60, 0); }, "minute"},
      {"second -1", [] { DateTime(2024, 1, 1, 0, 0, -1); }, "second"},
      {"millisecond 1000", [] { DateTime(2024, 1, 1, 0, 0, 0, 1000); }, "millisecond"},
      {"negative ticks", [] { DateTime(-1); }, "ticks"},
      {"ticks past the end", [] { DateTime(DateTime::MaxTicks + 1); }, "ticks"},
      {"a day past the end", [] { DateTime::MaxValue().AddDays(1); }, "value"},
      {"a tick before the start", [] { DateTime::MinValue().AddTicks(-1); }, "value"},
      {"the most negative span", [] { DateTime::MaxValue().Subtract(TimeSpan(INT64_MIN)); },
       "value"},
      {"a NaN of hours", [] { DateTime(2024, 1, 1).AddHours(std::nan("")); }, "value"},
      {"a year before year 1 in unix time",
       [] { DateTime::FromUnixTimeMilliseconds(-62'135'596'800'001); }, "milliseconds"},
      {"an infinite span", [] { TimeSpan::FromSeconds(HUGE_VAL); }, "seconds"},
      {"a span sum that overflows", [] { (void)(TimeSpan(INT64_MAX) + TimeSpan(1)); }, "ts"},
      {"an offset beyond 14 hours", [] { Clock::SetLocalOffsetForTests(15 * 60); }, "minutes"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.paramName(), c.paramName);
    }
  }
}

// ---- Arithmetic --------------------------------------------------------------------------------

TEST(DateTimeTest, AddingCrossesMonthAndYearEndsAndKeepsTheKind) {
  const DateTime leapDay(2000, 2, 29, 23, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(leapDay.AddHours(1), DateTime(2000, 3, 1));
  EXPECT_EQ(leapDay.AddHours(1).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime(2000, 3, 1).AddDays(-1), DateTime(2000, 2, 29));
  EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1));
  EXPECT_EQ(DateTime(2024, 1, 1).AddMinutes(-1), DateTime(2023, 12, 31, 23, 59, 0));
  EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(1.5).Ticks() - DateTime(2024, 1, 1).Ticks(),
            15'000)
      << "fractions are kept to the tick";
  EXPECT_EQ(DateTime(2024, 1, 1).AddDays(0.5), DateTime(2024, 1, 1, 12, 0, 0));

  const DateTime bedtime(2024, 5, 6, 19, 30, 0, DateTimeKind::Local);
  const DateTime wakeUp(2024, 5, 7, 7, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(wakeUp - bedtime, TimeSpan(11, 30, 0));
  EXPECT_EQ(bedtime + (wakeUp - bedtime), wakeUp);
  EXPECT_EQ(wakeUp - TimeSpan::FromHours(11.5), bedtime);
  EXPECT_LT(bedtime, wakeUp);
  EXPECT_GT(wakeUp, bedtime);
  EXPECT_NE(bedtime, wakeUp);
  DateTime moving = bedtime;
  moving += TimeSpan::FromMinutes(30);
  EXPECT_EQ(moving, DateTime(2024, 5, 6, 20, 0, 0));
  EXPECT_EQ(moving.Kind(), DateTimeKind::Local);
}

TEST(DateTimeTest, DateIsMidnightOfTheSameDayAndKind) {
  const DateTime evening(2024, 2, 29, 20, 15, 30, 250, DateTimeKind::Local);
  EXPECT_EQ(evening.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(evening.Date().Kind(), DateTimeKind::Local);
  EXPECT_EQ(evening.TimeOfDay(), TimeSpan(0, 20, 15, 30, 250));
  EXPECT_EQ(DateTime(2024, 3, 1).Date(), DateTime(2024, 3, 1)) << "midnight is its own date";
}

TEST(TimeSpanTest, ConversionsTotalsAndSignedComponents) {
  EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), 864'000'000'000);
  EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
  EXPECT_EQ(TimeSpan::FromMinutes(90), TimeSpan(1, 30, 0));
  EXPECT_EQ(TimeSpan::FromSeconds(0.25), TimeSpan::FromMilliseconds(250));
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0) << "rounded to the nearest tick";
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).Ticks(), 1);

  const TimeSpan span(2, 3, 4, 5, 600);
  EXPECT_EQ(span.Days(), 2);
  EXPECT_EQ(span.Hours(), 3);
  EXPECT_EQ(span.Minutes(), 4);
  EXPECT_EQ(span.Seconds(), 5);
  EXPECT_EQ(span.Milliseconds(), 600);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 51.0 + 4.0 / 60 + 5.6 / 3600);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 2, 30).TotalMinutes(), 2.5);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 3).TotalSeconds(), 3.0);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 3).TotalMilliseconds(), 3000.0);

  const TimeSpan back = -TimeSpan::FromHours(1.5);
  EXPECT_EQ(back.Hours(), -1);
  EXPECT_EQ(back.Minutes(), -30);
  EXPECT_DOUBLE_EQ(back.TotalHours(), -1.5);
  EXPECT_LT(back, TimeSpan::Zero());
  EXPECT_EQ(back + TimeSpan::FromHours(1.5), TimeSpan::Zero());
  EXPECT_EQ(TimeSpan(1, 0, 0) - TimeSpan(0, 0, 1), TimeSpan(0, 59, 59));
}

// ---- Unix time and ISO text
// ----------------------------------------------------------------------

TEST(DateTimeTest, UnixMillisecondsRoundTripAndRoundTowardsThePast) {
  const std::int64_t kMilliseconds[] = {
      0, 1, -1, 1'700'000'000'123, -62'135'596'800'000, 253'402'300'799'999};
  for (std::int64_t ms : kMilliseconds) {
    const DateTime instant = DateTime::FromUnixTimeMilliseconds(ms);
    EXPECT_EQ(instant.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(instant.ToUnixTimeMilliseconds(), ms);
  }
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-62'135'596'800'000), DateTime::MinValue());
  EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1, DateTimeKind::Utc).ToUnixTimeMilliseconds(), -1);
  EXPECT_EQ(DateTime(DateTime::UnixEpochTicks + 9'999, DateTimeKind::Utc).ToUnixTimeMilliseconds(),
            0);
}

TEST(DateTimeTest, IsoTextIsOfTheInstantInUtc) {
  testing::World world;
  const DateTime utc = DateTime(2024, 5, 6, 7, 8, 9, 123, DateTimeKind::Utc).AddTicks(4'567);
  EXPECT_EQ(utc.ToIsoString(), "2024-05-06T07:08:09.1234567Z");
  Clock::SetLocalOffsetForTests(-90);
  EXPECT_EQ(utc.ToLocalTime().ToString(), "2024-05-06 05:38:09");
  EXPECT_EQ(utc.ToLocalTime().ToIsoString(), "2024-05-06T07:08:09.1234567Z");
}

// ---- Local readings with a fixed offset
// ----------------------------------------------------------

TEST(DateTimeTest, FixedOffsetConvertsEachKindAsTheRuntimeDoes) {
  testing::World world;
  Clock::SetLocalOffsetForTests(120);
  const DateTime utc(2024, 1, 1, 23, 30, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local, DateTime(2024, 1, 2, 1, 30, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local.ToUnixTimeMilliseconds(), utc.ToUnixTimeMilliseconds());

  // Converting to its own kind changes nothing.
  EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
  EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());

  // An unspecified reading counts as local on the way to UTC, as UTC on the way to local.
  const DateTime unspecified(2024, 1, 1, 12, 0, 0);
  EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2024, 1, 1, 10, 0, 0));
  EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 1, 1, 14, 0, 0));

  // The ends of the range are clamped rather than thrown.
  EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue());
  EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue());

  Clock::SetLocalOffsetForTests(-5 * 60);
  EXPECT_EQ(utc.ToLocalTime(), DateTime(2024, 1, 1, 18, 30, 0));
  EXPECT_EQ(Clock::localOffsetForTests(), -300);
  Clock::ClearLocalOffset();
  EXPECT_EQ(Clock::localOffsetForTests(), std::nullopt);
}

TEST(DateTimeTest, LocalMidnightIsNotTheUtcDate) {
  testing::World world;
  Clock::SetLocalOffsetForTests(10 * 60);
  Clock::SetNow(DateTime(2024, 3, 4, 20, 0, 0, DateTimeKind::Utc));  // 06:00 on the 5th locally
  const DateTime today = Clock::Now().Date();
  EXPECT_EQ(today, DateTime(2024, 3, 5));
  EXPECT_EQ(today.Kind(), DateTimeKind::Local);
  EXPECT_EQ(today.ToUniversalTime(), DateTime(2024, 3, 4, 14, 0, 0));
}

// ---- The system time zone across DST changes
// -----------------------------------------------------

// Switches the process to a time zone and back.
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneScope() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST(DateTimeTest, BerlinReadingsAcrossBothDstChanges) {
  if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) {
    GTEST_SKIP() << "the tzdata package is not installed";
  }
  testing::World world;
  TimeZoneScope berlin("Europe/Berlin");
  struct Case {
    DateTime utc;
    DateTime local;
  };
  const Case kUtcToLocal[] = {
      {DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 15, 13, 0, 0)},
      {DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc), DateTime(2024, 7, 15, 14, 0, 0)},
      // Spring: at 01:00 UTC the clocks jump from 02:00 to 03:00.
      {DateTime(2024, 3, 31, 0, 59, 59, DateTimeKind::Utc), DateTime(2024, 3, 31, 1, 59, 59)},
      {DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc), DateTime(2024, 3, 31, 3, 0, 0)},
      // Autumn: at 01:00 UTC the clocks fall back from 03:00 to 02:00, so 02:30 comes twice.
      {DateTime(2024, 10, 27, 0, 30, 0, DateTimeKind::Utc), DateTime(2024, 10, 27, 2, 30, 0)},
      {DateTime(2024, 10, 27, 1, 30, 0, DateTimeKind::Utc), DateTime(2024, 10, 27, 2, 30, 0)},
  };
  for (const Case& c : kUtcToLocal) {
    SCOPED_TRACE(c.utc.ToIsoString());
    EXPECT_EQ(c.utc.ToLocalTime(), c.local);
  }

  const Case kLocalToUtc[] = {
      {DateTime(2024, 1, 15, 11, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 15, 12, 0, 0)},
      {DateTime(2024, 7, 15, 10, 0, 0, DateTimeKind::Utc), DateTime(2024, 7, 15, 12, 0, 0)},
      {DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc), DateTime(2024, 3, 31, 3, 0, 0)},
      // The repeated 02:30 is taken as standard time.
      {DateTime(2024, 10, 27, 1, 30, 0, DateTimeKind::Utc), DateTime(2024, 10, 27, 2, 30, 0)},
      // The skipped 02:30 moves by the standard offset.
      {DateTime(2024, 3, 31, 1, 30, 0, DateTimeKind::Utc), DateTime(2024, 3, 31, 2, 30, 0)},
  };
  for (const Case& c : kLocalToUtc) {
    SCOPED_TRACE(c.local.ToString());
    const DateTime local(c.local.Ticks(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), c.utc);
  }

  // Local midnight of the short day is still an hour before the UTC one.
  const DateTime afternoon = DateTime(2024, 3, 31, 14, 0, 0, DateTimeKind::Utc).ToLocalTime();
  EXPECT_EQ(afternoon.Date().ToUniversalTime(), DateTime(2024, 3, 30, 23, 0, 0));
  EXPECT_EQ(afternoon - afternoon.Date(), TimeSpan(16, 0, 0))
      << "wall-clock difference, not elapsed time";
}

// ---- Clock -------------------------------------------------------------------------------------

TEST(ClockTest, FixedNowDrivesBothReadings) {
  testing::World world;
  Clock::SetLocalOffsetForTests(60);
  Clock::SetNow(DateTime(2024, 12, 24, 18, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 12, 24, 18, 0, 0));
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(Clock::Now(), DateTime(2024, 12, 24, 19, 0, 0));
  EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
  world.RunFrames(10);
  EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 12, 24, 18, 0, 0)) << "a fixed clock stands still";

  Clock::SetNow(DateTime(2024, 12, 24, 20, 0, 0));  // unspecified: the local evening
  EXPECT_EQ(Clock::Now(), DateTime(2024, 12, 24, 20, 0, 0));
  EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 12, 24, 19, 0, 0));
}

TEST(ClockTest, WithoutAnOverrideTheSystemClockIsRead) {
  testing::World world;
  Clock::SetLocalOffsetForTests(0);
  Clock::SetNow(DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  Clock::ClearNow();
  auto systemMilliseconds = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  for (DateTime (*read)() : {&Clock::UtcNow, &Clock::Now}) {
    const std::int64_t before = systemMilliseconds();
    const std::int64_t now = read().ToUnixTimeMilliseconds();
    const std::int64_t after = systemMilliseconds();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
  }
}

TEST(ClockTest, ANewWorldForgetsTheOverrides) {
  {
    testing::World world;
    Clock::SetNow(DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    Clock::SetLocalOffsetForTests(180);
  }
  testing::World world;
  EXPECT_EQ(Clock::localOffsetForTests(), std::nullopt);
  EXPECT_GT(Clock::UtcNow().Year(), 2001);
}

}  // namespace
}  // namespace engine
