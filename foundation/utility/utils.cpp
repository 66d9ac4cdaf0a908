/*
 * Implements the non-template helpers for texts, the device identifier, stored times and speed
 * calculations. A stored time goes from the clock through ToBinary into decimal text in the
 * preferences, and HasTimePassed reads it back through FromBinaryText and compares it in UTC.
 * Writers change the preference at once and leave the save to NextFrameCall.
 */
#include "foundation/utility/utils.h"

#include <charconv>
#include <cmath>

#include "foundation/diagnostics/catched_exception.h"
#include "foundation/scheduling/next_frame_call.h"
#include "platform/camera.h"
#include "platform/guid.h"
#include "platform/md5.h"
#include "platform/prefs.h"

namespace Kedo {

namespace {
constexpr const char* kUidKey = "UID";
constexpr uint64_t kLocalFlag = 1ull << 63;
constexpr uint64_t kUtcFlag = 1ull << 62;
// All 62 bits below the two kind flags, so masking a packed value leaves just its ticks.
constexpr uint64_t kTicksMask = kUtcFlag - 1;

}  // namespace

std::string Utils::UnencodeHtml(std::string_view text) {
  std::string out;
  size_t at = 0;
  // Copies the text before each reference and moves past its semicolon, so "a&#39;b" becomes "ab".
  // On a break, the rest from the current position is appended unchanged.
  while (at < text.size()) {
    const size_t start = text.find("&#", at);
    if (start == std::string_view::npos) break;
    const size_t end = text.find(';', start + 2);
    if (end == std::string_view::npos) break;
    out.append(text.substr(at, start - at));
    at = end + 1;
  }
  out.append(text.substr(at));
  return out;
}

std::string Utils::Md5Sum(std::string_view text) { return engine::MD5::HexDigest(text); }

std::string Utils::GetUID() {
  if (engine::Prefs::HasKey(kUidKey)) return engine::Prefs::GetString(kUidKey);
  const std::string uid = engine::Guid::NewGuid().ToString();
  engine::Prefs::SetString(kUidKey, uid);
  NextFrameCall::SavePrefs();
  return uid;
}

int64_t Utils::ToBinary(const engine::DateTime& time) {
  const uint64_t ticks = static_cast<uint64_t>(time.ToUniversalTime().Ticks()) & kTicksMask;
  switch (time.Kind()) {
    case engine::DateTimeKind::Local:
      return static_cast<int64_t>(ticks | kLocalFlag);
    case engine::DateTimeKind::Utc:
      return static_cast<int64_t>(ticks | kUtcFlag);
    default:
      // An unspecified time has no known zone, so its own ticks are kept without conversion and
      // neither flag is set.
      return static_cast<int64_t>(static_cast<uint64_t>(time.Ticks()) & kTicksMask);
  }
}

std::optional<engine::DateTime> Utils::FromBinaryText(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: "12x" stops early and is refused, as is a value too large
  // for 64 bits. A minus sign is normal, because the local flag is the sign bit.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  const uint64_t bits = static_cast<uint64_t>(value);
  const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  // 62 bits can hold more ticks than the calendar has, so such values are refused before a
  // DateTime is built.
  if (ticks > engine::DateTime::MaxTicks) return std::nullopt;
  // The ticks were stored in UTC, so they are read as UTC first and then converted to the device's
  // present zone.
  if (bits & kLocalFlag) return engine::DateTime(ticks, engine::DateTimeKind::Utc).ToLocalTime();
  return engine::DateTime(
      ticks, (bits & kUtcFlag) ? engine::DateTimeKind::Utc : engine::DateTimeKind::Unspecified);
}

void Utils::SetCurrentTimeToPref(std::string_view prefKey) {
  engine::Prefs::SetString(prefKey, std::to_string(ToBinary(engine::Clock::Now())));
  NextFrameCall::SavePrefs();
}

bool Utils::HasTimePassed(std::string_view prefKey, int days, bool defVal) {
  return HasTimePassed(prefKey, engine::TimeSpan::FromDays(days), defVal);
}

bool Utils::HasTimePassed(std::string_view prefKey, engine::TimeSpan delay, bool defVal) {
  if (!engine::Prefs::HasKey(prefKey)) return defVal;
  const auto stored = FromBinaryText(engine::Prefs::GetString(prefKey));
  if (!stored) return defVal;
  try {
    // Both sides are in UTC, so a zone change between storing and checking does not shift the
    // result. At the exact moment of expiry the answer is still false.
    return engine::Clock::UtcNow() > stored->ToUniversalTime().Add(delay);
  } catch (const engine::ArgumentOutOfRangeException&) {
    return false;  // stored time + delay lies beyond the calendar: not yet
  }
}

float Utils::GetAspectDelta(float min_aspect, float max_aspect) {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? engine::Mathf::InverseLerp(min_aspect, max_aspect, camera->aspect()) : 0.0f;
}

float Utils::CalcMultiplier(float current, float target, float duration) {
  // Going from 0.2 to 1 over 2 seconds gives 0.4 per second. The absolute value drops the
  // direction, which the caller must supply.
  return duration == 0.0f ? 0.0f : std::fabs(target - current) / duration;
}

float Utils::CalcMultiplier(const engine::Vector3& current, const engine::Vector3& target,
                            float duration) {
  return duration == 0.0f ? 0.0f : (target - current).magnitude() / duration;
}

std::string Utils::GetApplicationBundle(engine::RuntimePlatform /*platform*/) {
  return engine::Application::identifier();
}

void Utils::LogException(const std::exception& e, std::string_view prefix) {
  CatchedException::Log(prefix, e);
}
void Utils::LogException(std::exception_ptr e, std::string_view prefix) {
  CatchedException::Log(prefix, std::move(e));
}

}  // namespace Kedo
