// Calendar dates and durations, and the one wall clock of the engine.
//
// A DateTime is a count of 100-nanosecond ticks since midnight, 1 January of year 1 in the
// proleptic Gregorian calendar, plus a kind saying whether those ticks are a UTC reading, a
// local reading or unspecified. Ticks of a local time are the local wall-clock reading; the
// instant behind it is ToUniversalTime().Ticks(). Comparisons and differences look at the ticks
// only, never at the kind, so compare values of one kind.
//
// Nothing in the engine reads the wall clock for dates except Clock, which tests can fix.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek {
  Sunday = 0,
  Monday = 1,
  Tuesday = 2,
  Wednesday = 3,
  Thursday = 4,
  Friday = 5,
  Saturday = 6
};

// "Sunday" ... "Saturday".
std::string_view DayOfWeekName(DayOfWeek day);

// A signed duration in 100-nanosecond ticks.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // Throws ArgumentOutOfRangeException when the total does not fit.
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  // Rounded to the nearest tick. Throws ArgumentOutOfRangeException for a value that is not a
  // finite number or does not fit.
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);
  static constexpr TimeSpan Zero() { return TimeSpan(); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }

  // Whole components; each carries the sign of the span (-1.5 h: Hours() -1, Minutes() -30).
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const {
    return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
  }

  // Arithmetic throws ArgumentOutOfRangeException on overflow.
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  constexpr bool operator==(const TimeSpan&) const = default;
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr std::int64_t MinTicks = 0;
  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  // 1970-01-01 00:00:00
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // 0001-01-01 00:00:00, unspecified.
  constexpr DateTime() = default;
  // Throws ArgumentOutOfRangeException when `ticks` is outside MinTicks..MaxTicks.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Throws ArgumentOutOfRangeException for a year outside 1..9999, a month outside 1..12, a day
  // the month does not have, or a time of day outside 00:00:00.000..23:59:59.999.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  // The UTC instant `milliseconds` after 1970-01-01 00:00:00 UTC. Throws
  // ArgumentOutOfRangeException for a moment outside years 1..9999.
  static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);
  // Days in `month` of `year` (28..31). Throws ArgumentOutOfRangeException for a bad month or a
  // year outside 1..9999.
  static int DaysInMonth(int year, int month);
  static bool IsLeapYear(int year);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerHour); }
  int Minute() const { return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const {
    return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerMillisecond % 1000);
  }
  // 1..366.
  int DayOfYear() const;
  ::engine::DayOfWeek DayOfWeek() const;
  // Midnight at the start of the same day, same kind.
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(TimeOfDayTicks()); }

  // Adding keeps the kind. Fractions are rounded to the nearest tick. Throws
  // ArgumentOutOfRangeException when the result falls outside years 1..9999.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime Subtract(TimeSpan span) const;

  // The same instant as a UTC reading. A local or unspecified value is read as local time;
  // a local time that a DST change makes ambiguous is taken as standard time, one that falls in
  // a DST gap is moved by the standard offset. Clamped to MinValue..MaxValue.
  DateTime ToUniversalTime() const;
  // The same instant as a local reading. A UTC or unspecified value is read as UTC. Clamped.
  DateTime ToLocalTime() const;
  // Milliseconds from 1970-01-01 00:00:00 UTC to this instant, rounded towards the past.
  std::int64_t ToUnixTimeMilliseconds() const;

  // "yyyy-MM-dd HH:mm:ss" of this reading, whatever its kind.
  std::string ToString() const;
  // "yyyy-MM-ddTHH:mm:ss.fffffffZ" of the instant in UTC.
  std::string ToIsoString() const;

  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Subtract(span); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }

  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr std::strong_ordering operator<=>(const DateTime& other) const {
    return ticks_ <=> other.ticks_;
  }

 private:
  constexpr std::int64_t TimeOfDayTicks() const { return ticks_ % TimeSpan::TicksPerDay; }

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The wall clock. Everything in the engine that needs today's date asks here.
class Clock {
 public:
  // The current local time (kind Local).
  static DateTime Now();
  // The current time in UTC (kind Utc).
  static DateTime UtcNow();

  // Fixes "now" until ClearNow(); Now() and UtcNow() both derive from `now`. An unspecified
  // value is read as local time. The clock then stands still.
  static void SetNow(DateTime now);
  static void ClearNow();

  // Local conversions use this fixed offset from UTC instead of the system time zone, so that
  // a test's results do not depend on the machine's zone.
  static void SetLocalOffsetForTests(int minutes);
  static void ClearLocalOffset();
  // The fixed offset in minutes, if one is set.
  static std::optional<int> localOffsetForTests();
};

}  // namespace engine
