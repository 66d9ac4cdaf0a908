// The calendar side of DateTime: building a date from its parts, reading the parts back,
// adding durations and formatting. Conversions between UTC and local time live in
// local_time.cpp.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/datetime.h"
#include "platform/exceptions.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

// Days from 0001-01-01 to 1970-01-01, the epoch of the standard library's calendar.
constexpr std::int64_t kDaysBeforeUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;
constexpr std::int64_t kUnixEpochMilliseconds =
    DateTime::UnixEpochTicks / TimeSpan::TicksPerMillisecond;

// The division drops the time of day; ticks are never negative here, so it rounds down. Day number
// 0 is 0001-01-01, and kDaysBeforeUnixEpoch + 1 comes out as 1970-01-02.
chrono::year_month_day CalendarDate(std::int64_t ticks) {
  const std::int64_t dayNumber = ticks / TimeSpan::TicksPerDay;
  return chrono::year_month_day(chrono::sys_days(chrono::days(dayNumber - kDaysBeforeUnixEpoch)));
}

// The reverse of CalendarDate at midnight. Callers must pass a real date, because the conversion
// does not reject others: 30 February of a common year would come out as 2 March.
std::int64_t DayNumber(int year, unsigned month, unsigned day) {
  const chrono::sys_days date = chrono::year(year) / chrono::month(month) / chrono::day(day);
  return date.time_since_epoch().count() + kDaysBeforeUnixEpoch;
}

void CheckYear(int year) {
  if (year < 1 || year > 9999) {
    throw ArgumentOutOfRangeException("year", "The year must lie between 1 and 9999.");
  }
}

void CheckMonth(int month) {
  if (month < 1 || month > 12) {
    throw ArgumentOutOfRangeException("month", "The month must lie between 1 and 12.");
  }
}

void CheckTimeOfDay(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23) {
    throw ArgumentOutOfRangeException("hour", "The hour must lie between 0 and 23.");
  }
  if (minute < 0 || minute > 59) {
    throw ArgumentOutOfRangeException("minute", "The minute must lie between 0 and 59.");
  }
  if (second < 0 || second > 59) {
    throw ArgumentOutOfRangeException("second", "The second must lie between 0 and 59.");
  }
  if (millisecond < 0 || millisecond > 999) {
    throw ArgumentOutOfRangeException("millisecond", "The millisecond must lie between 0 and 999.");
  }
}

void CheckTicks(std::int64_t ticks, const char* paramName, const char* message) {
  if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
    throw ArgumentOutOfRangeException(paramName, message);
  }
}

constexpr const char* kUnrepresentable =
    "The result lies outside the years 1 to 9999 that a DateTime can hold.";

}  // namespace

std::string_view DayOfWeekName(DayOfWeek day) {
  static constexpr std::string_view kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
  // The table starts at Sunday = 0. A value cast from outside 0 to 6 gives an empty view instead
  // of a read past the table.
  const int index = static_cast<int>(day);
  return index >= 0 && index < 7 ? kNames[index] : std::string_view();
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  CheckTicks(ticks, "ticks", "Ticks must lie between DateTime.MinTicks and DateTime.MaxTicks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // DaysInMonth throws for a bad year or month, so neither needs a check of its own here. A day
  // below 1 is reported first, since the || then skips that call.
  if (day < 1 || day > DaysInMonth(year, month)) {
    throw ArgumentOutOfRangeException("day", "The month does not have that day.");
  }
  CheckTimeOfDay(hour, minute, second, millisecond);
  const std::int64_t days =
      DayNumber(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Days count from 0, so 0001-01-02 01:00 becomes one day plus one hour, or 25 hours' worth of
  // ticks.
  ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
  // The lower bound maps to tick 0, the start of year 1, and the upper one to the last whole
  // millisecond before MaxTicks. Checking in milliseconds comes before the scaling below, which
  // could overflow on an arbitrary int64.
  constexpr std::int64_t kMin = -kUnixEpochMilliseconds;
  constexpr std::int64_t kMax = MaxTicks / TimeSpan::TicksPerMillisecond - kUnixEpochMilliseconds;
  if (milliseconds < kMin || milliseconds > kMax) {
    throw ArgumentOutOfRangeException("milliseconds", kUnrepresentable);
  }
  return DateTime((milliseconds + kUnixEpochMilliseconds) * TimeSpan::TicksPerMillisecond,
                  DateTimeKind::Utc);
}

int DateTime::DaysInMonth(int year, int month) {
  CheckYear(year);
  CheckMonth(month);
  // The calendar resolves `last` for the given year: February gives 29 in 2024 and 28 in 2023.
  const chrono::year_month_day_last last =
      chrono::year(year) / chrono::month(static_cast<unsigned>(month)) / chrono::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool DateTime::IsLeapYear(int year) {
  CheckYear(year);
  return chrono::year(year).is_leap();
}

// The calendar parts are not stored: each of these getters converts ticks_ anew. Code that needs
// several parts does better to call CalendarDate once, as ToString does.
int DateTime::Year() const { return static_cast<int>(CalendarDate(ticks_).year()); }
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).day()));
}

int DateTime::DayOfYear() const {
  const std::int64_t dayNumber = ticks_ / TimeSpan::TicksPerDay;
  // The difference is 0 on 1 January, hence the + 1: 1 February is 31 days later and gives 32.
  return static_cast<int>(dayNumber - DayNumber(Year(), 1, 1) + 1);
}

::engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<::engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

// Midnight of the same day, with the kind kept. The time of day is never more than ticks_, so the
// result cannot fall below MinTicks.
DateTime DateTime::Date() const { return DateTime(ticks_ - TimeOfDayTicks(), kind_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Both bounds are computed from a value inside 0..MaxTicks, so neither can overflow.
  if (ticks > MaxTicks - ticks_ || ticks < MinTicks - ticks_) {
    throw ArgumentOutOfRangeException("value", kUnrepresentable);
  }
  return DateTime(ticks_ + ticks, kind_);
}

namespace {
// A coarse check that keeps the value within what llround can convert. Whether the sum fits this
// particular date is left to AddTicks.
std::int64_t ScaledTicks(double value, std::int64_t ticksPerUnit) {
  const double ticks = value * static_cast<double>(ticksPerUnit);
  // Anything beyond the whole range is out, whatever the start; NaN fails both tests.
  constexpr double kSpan = static_cast<double>(DateTime::MaxTicks);
  if (!(ticks >= -kSpan && ticks <= kSpan)) {
    throw ArgumentOutOfRangeException("value", kUnrepresentable);
  }
  // Rounds to the nearest tick, halves away from zero: 1.5 seconds become 15,000,000 ticks.
  return std::llround(ticks);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
  return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
  return AddTicks(ScaledTicks(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
  return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
  return AddTicks(ScaledTicks(value, TimeSpan::TicksPerHour));
}
// A day is a fixed 24 hours of ticks. A local date therefore keeps its clock reading across a
// daylight saving change, even though the time that really passes differs.
DateTime DateTime::AddDays(double value) const {
  return AddTicks(ScaledTicks(value, TimeSpan::TicksPerDay));
}

DateTime DateTime::Subtract(TimeSpan span) const {
  // Negating the most negative span would overflow; no such span keeps a date in range.
  if (span.Ticks() < -MaxTicks) throw ArgumentOutOfRangeException("value", kUnrepresentable);
  // A positive span of any size can be negated, and AddTicks then refuses a result outside the
  // range.
  return AddTicks(-span.Ticks());
}

// A local time is converted to UTC first. One tick before 1970 gives -1, not 0, because the
// division happens before the epoch is subtracted.
std::int64_t DateTime::ToUnixTimeMilliseconds() const {
  // UTC ticks are never negative, so the division rounds towards the past.
  return ToUniversalTime().ticks_ / TimeSpan::TicksPerMillisecond - kUnixEpochMilliseconds;
}

// Prints the stored reading without converting it, and shows neither the kind nor fractions of a
// second, so a UTC and a local time can give the same text.
std::string DateTime::ToString() const {
  const chrono::year_month_day date = CalendarDate(ticks_);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), Hour(),
                Minute(), Second());
  return text;
}

// Converts to UTC first, which is what makes the closing Z true. The fraction is the ticks within
// the second, padded to seven digits: half a second prints as .5000000.
std::string DateTime::ToIsoString() const {
  const DateTime utc = ToUniversalTime();
  const chrono::year_month_day date = CalendarDate(utc.ticks_);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), utc.Hour(), utc.Minute(), utc.Second(),
                static_cast<long long>(utc.ticks_ % TimeSpan::TicksPerSecond));
  return text;
}

}  // namespace engine
