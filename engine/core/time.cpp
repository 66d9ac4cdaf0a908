#include "platform/time.h"

#include "engine/core/time_state.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine {
namespace detail {
namespace {
TimeState state;
NL_STATIC_RESET([] { state = TimeState(); });
}  // namespace

TimeState& TimeState::Get() { return state; }
}  // namespace detail

using detail::TimeState;

float Time::time() {
  const auto& s = TimeState::Get();
  return static_cast<float>(s.inFixedTimeStep ? s.fixedTime : s.time);
}
float Time::unscaledTime() { return static_cast<float>(TimeState::Get().unscaledTime); }
float Time::deltaTime() {
  const auto& s = TimeState::Get();
  return s.inFixedTimeStep ? s.fixedDeltaTime : static_cast<float>(s.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(TimeState::Get().unscaledDeltaTime); }
float Time::timeScale() { return TimeState::Get().timeScale; }

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f)) {
    Debug::LogError("Time scale must be a non-negative number.");
    return;
  }
  TimeState::Get().timeScale = scale;
}

int Time::frameCount() { return TimeState::Get().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(TimeState::Get().realtime); }
float Time::fixedDeltaTime() { return TimeState::Get().fixedDeltaTime; }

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
  return static_cast<float>(s.time - s.levelLoadTime);
}
bool Time::inFixedTimeStep() { return TimeState::Get().inFixedTimeStep; }
double Time::timeAsDouble() {
  const auto& s = TimeState::Get();
  return s.inFixedTimeStep ? s.fixedTime : s.time;
}
double Time::unscaledTimeAsDouble() { return TimeState::Get().unscaledTime; }
double Time::realtimeAsDouble() { return TimeState::Get().realtime; }

}  // namespace engine
