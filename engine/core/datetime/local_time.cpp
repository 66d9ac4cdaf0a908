// Conversions between UTC and local readings: through the system time zone (localtime_r, which
// knows the zone's DST rules), or through a fixed offset that tests set.
#include <algorithm>
#include <atomic>
#include <ctime>
#include <limits>

#include "platform/datetime.h"
#include "platform/exceptions.h"
#include "platform/static_state.h"

namespace engine {
namespace {

constexpr std::int64_t kNoFixedOffset = std::numeric_limits<std::int64_t>::min();
constexpr int kLargestOffsetMinutes = 14 * 60;  // the widest offset any zone uses
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochSeconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;

std::atomic<std::int64_t> fixedOffsetMinutes{kNoFixedOffset};
NL_STATIC_RESET([] { fixedOffsetMinutes = kNoFixedOffset; });

struct ZoneReading {
  std::int64_t offsetSeconds;  // local minus UTC
  bool daylightSaving;
};

// The system zone at a UTC instant, given in seconds since 0001-01-01.
ZoneReading SystemZoneAt(std::int64_t utcSeconds) {
  const auto unixSeconds = static_cast<std::time_t>(utcSeconds - kUnixEpochSeconds);
  std::tm local{};
  if (!localtime_r(&unixSeconds, &local)) return {0, false};
  return {local.tm_gmtoff, local.tm_isdst > 0};
}

std::int64_t OffsetAtUtc(std::int64_t utcSeconds) {
  const std::int64_t fixed = fixedOffsetMinutes.load();
  if (fixed != kNoFixedOffset) return fixed * 60;
  return SystemZoneAt(utcSeconds).offsetSeconds;
}

// The offset that turns a local reading (seconds since 0001-01-01) into UTC. A day either side
// of the reading holds at most one change of the zone's offset, so the offsets found there are
// the only candidates. A reading that both fit (the repeated hour when DST ends) is taken as
// standard time; one that neither fits (the hour skipped when DST starts) gets the standard
// offset as well.
std::int64_t OffsetForLocal(std::int64_t localSeconds) {
  const std::int64_t fixed = fixedOffsetMinutes.load();
  if (fixed != kNoFixedOffset) return fixed * 60;

  const ZoneReading before = SystemZoneAt(localSeconds - kSecondsPerDay);
  const ZoneReading after = SystemZoneAt(localSeconds + kSecondsPerDay);
  if (before.offsetSeconds == after.offsetSeconds) return before.offsetSeconds;

  auto fits = [&](const ZoneReading& zone) {
    return SystemZoneAt(localSeconds - zone.offsetSeconds).offsetSeconds == zone.offsetSeconds;
  };
  const bool beforeFits = fits(before);
  const bool afterFits = fits(after);
  if (beforeFits != afterFits) return beforeFits ? before.offsetSeconds : after.offsetSeconds;
  // Ambiguous or skipped: standard time. When the flags do not tell (a zone that moved its
  // standard offset), the newer rule wins for a repeated reading, the older for a skipped one.
  if (before.daylightSaving != after.daylightSaving) {
    return before.daylightSaving ? after.offsetSeconds : before.offsetSeconds;
  }
  return beforeFits ? after.offsetSeconds : before.offsetSeconds;
}

std::int64_t Clamped(std::int64_t ticks) {
  return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks);
}

}  // namespace

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  const std::int64_t offset = OffsetForLocal(ticks_ / TimeSpan::TicksPerSecond);
  return DateTime(Clamped(ticks_ - offset * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  const std::int64_t offset = OffsetAtUtc(ticks_ / TimeSpan::TicksPerSecond);
  return DateTime(Clamped(ticks_ + offset * TimeSpan::TicksPerSecond), DateTimeKind::Local);
}

void Clock::SetLocalOffsetForTests(int minutes) {
  if (minutes < -kLargestOffsetMinutes || minutes > kLargestOffsetMinutes) {
    throw ArgumentOutOfRangeException("minutes", "An offset from UTC lies within 14 hours.");
  }
  fixedOffsetMinutes = minutes;
}

void Clock::ClearLocalOffset() { fixedOffsetMinutes = kNoFixedOffset; }

std::optional<int> Clock::localOffsetForTests() {
  const std::int64_t fixed = fixedOffsetMinutes.load();
  if (fixed == kNoFixedOffset) return std::nullopt;
  return static_cast<int>(fixed);
}

}  // namespace engine
