/*
 * Guards the writable clock settings and offers read access to the shared TimeState, which other
 * code advances. Times are held as doubles; the float getters narrow them only on return.
 */
#include "platform/time.h"

#include "platform/log.h"
#include "platform/static_state.h"

namespace engine {
namespace detail {
TimeState g_timeState;
namespace {
NL_STATIC_RESET([] { g_timeState = TimeState(); });
}  // namespace
}  // namespace detail

using detail::TimeState;

void Time::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN is refused too; zero is accepted.
  if (!(scale >= 0.0f)) {
    Debug::LogError("Time scale must be a non-negative number.");
    return;
  }
  TimeState::Get().timeScale = scale;
}

float Time::realtimeSinceStartup() { return static_cast<float>(TimeState::Get().realtime); }

void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0.0f)) {
    Debug::LogError("The fixed time step must be positive.");
    return;
  }
  TimeState::Get().fixedDeltaTime = step;
}

float Time::fixedTime() { return static_cast<float>(TimeState::Get().fixedTime); }
float Time::timeSinceLevelLoad() {
  const auto& s = TimeState::Get();
  // Subtracting before narrowing keeps short spans exact even when both times are large.
  return static_cast<float>(s.time - s.levelLoadTime);
}
bool Time::inFixedTimeStep() { return TimeState::Get().inFixedTimeStep; }
double Time::timeAsDouble() {
  const auto& s = TimeState::Get();
  // Inside a fixed step, callers see the step's own clock rather than the frame's.
  return s.inFixedTimeStep ? s.fixedTime : s.time;
}
double Time::unscaledTimeAsDouble() { return TimeState::Get().unscaledTime; }
double Time::realtimeAsDouble() { return TimeState::Get().realtime; }

}  // namespace engine
