// Clock: the system's wall clock, or a moment that a test fixed.
#include <chrono>
#include <mutex>

#include "platform/datetime.h"
#include "platform/static_state.h"

namespace engine {
namespace {

// Any thread may ask for the date (log stamps, network workers), so the override is guarded.
std::mutex mutex;
std::optional<DateTime> fixedNow;
NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  fixedNow.reset();
});

std::optional<DateTime> FixedNow() {
  std::lock_guard lock(mutex);
  return fixedNow;
}

DateTime SystemUtcNow() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto sinceUnixEpoch =
      std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(DateTime::UnixEpochTicks + sinceUnixEpoch.count(), DateTimeKind::Utc);
}

}  // namespace

DateTime Clock::Now() {
  if (const auto fixed = FixedNow()) return fixed->ToLocalTime();
  return SystemUtcNow().ToLocalTime();
}

DateTime Clock::UtcNow() {
  if (const auto fixed = FixedNow()) return fixed->ToUniversalTime();
  return SystemUtcNow();
}

void Clock::SetNow(DateTime now) {
  // "It is 8 pm" in a test means the local evening.
  if (now.Kind() == DateTimeKind::Unspecified) now = DateTime(now.Ticks(), DateTimeKind::Local);
  std::lock_guard lock(mutex);
  fixedNow = now;
}

void Clock::ClearNow() {
  std::lock_guard lock(mutex);
  fixedNow.reset();
}

}  // namespace engine
