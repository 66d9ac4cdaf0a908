/*
 * Builds durations from whole parts or fractional units, and adds, subtracts and negates them as a
 * signed 64-bit count of ticks. Results that do not fit raise ArgumentOutOfRangeException instead
 * of wrapping around. Whole parts go through TicksOf in integer arithmetic, fractional units
 * through RoundToTicks in doubles.
 */
#include <cmath>
#include <limits>

#include "platform/datetime.h"
#include "platform/exceptions.h"

namespace engine {
namespace {

// Rounds `units` × `ticksPerUnit` to the nearest tick, refusing what an int64 cannot hold.
std::int64_t RoundToTicks(double units, std::int64_t ticksPerUnit, const char* paramName) {
  // From 2^53 ticks on, about 28 years, a double cannot hold every whole number, so longer
  // durations may be off by some ticks.
  const double ticks = units * static_cast<double>(ticksPerUnit);
  // 2^63 is exact as a double; anything from there on (or NaN) does not fit.
  if (!(ticks > -0x1p63 && ticks < 0x1p63)) {
    throw ArgumentOutOfRangeException(paramName, "The duration is too long for a TimeSpan.");
  }
  return std::llround(ticks);
}

std::int64_t CheckedSum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    throw ArgumentOutOfRangeException("ts", "The duration is too long for a TimeSpan.");
  }
  return sum;
}

// Parts may be negative or larger than their usual range, since they are simply added up. 1 hour
// and 30 minutes make 5,400,000 milliseconds, and 0 hours and 90 minutes make the same.
std::int64_t TicksOf(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                     std::int64_t seconds, std::int64_t milliseconds) {
  // Summed in milliseconds first: five ints of milliseconds cannot overflow an int64, and the
  // final scaling is checked.
  const std::int64_t totalMilliseconds =
      (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
  std::int64_t ticks = 0;
  if (__builtin_mul_overflow(totalMilliseconds, TimeSpan::TicksPerMillisecond, &ticks)) {
    throw ArgumentOutOfRangeException("days", "The duration is too long for a TimeSpan.");
  }
  return ticks;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(TicksOf(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(TicksOf(days, hours, minutes, seconds, milliseconds)) {}

// Each factory passes its own parameter name, so that the exception names the argument the caller
// gave.
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return TimeSpan(RoundToTicks(milliseconds, TicksPerMillisecond, "milliseconds"));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return TimeSpan(RoundToTicks(seconds, TicksPerSecond, "seconds"));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return TimeSpan(RoundToTicks(minutes, TicksPerMinute, "minutes"));
}
TimeSpan TimeSpan::FromHours(double hours) {
  return TimeSpan(RoundToTicks(hours, TicksPerHour, "hours"));
}
TimeSpan TimeSpan::FromDays(double days) {
  return TimeSpan(RoundToTicks(days, TicksPerDay, "days"));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  return TimeSpan(CheckedSum(ticks_, other.ticks_));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  std::int64_t difference = 0;
  // Subtracts directly instead of adding -other, because negating the smallest span throws even
  // where the difference fits: -1 minus the smallest int64 is exactly the largest.
  if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) {
    throw ArgumentOutOfRangeException("ts", "The duration is too long for a TimeSpan.");
  }
  return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
  // The smallest int64 is -2^63, and its negation is one more than the largest value an int64
  // holds.
  if (ticks_ == std::numeric_limits<std::int64_t>::min()) {
    throw ArgumentOutOfRangeException("ts", "The duration is too long for a TimeSpan.");
  }
  return TimeSpan(-ticks_);
}

}  // namespace engine
