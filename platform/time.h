// Frame time. Read-only for game code except the time scale and the fixed step.
#pragma once

#include <cstdint>

namespace engine {

namespace detail {
// The frame clock's numbers, written by the frame and read through Time (inline: game code
// reads them in every Update).
struct TimeState {
  double time = 0.0;  // scaled, at the start of this frame
  double unscaledTime = 0.0;
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double realtime = 0.0;  // the backend clock
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  double levelLoadTime = 0.0;  // scaled time when the active scene was loaded
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  int frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedTimeStep = false;

  static TimeState& Get();
};

extern TimeState g_timeState;
inline TimeState& TimeState::Get() { return g_timeState; }
}  // namespace detail

class Time {
 public:
  // Scaled seconds since start-up, at the beginning of this frame (the fixed time inside
  // FixedUpdate).
  static float time() {
    const auto& s = detail::g_timeState;
    return static_cast<float>(s.inFixedTimeStep ? s.fixedTime : s.time);
  }
  // Unscaled seconds since start-up, at the beginning of this frame.
  static float unscaledTime() { return static_cast<float>(detail::g_timeState.unscaledTime); }
  // Scaled duration of the last frame (the fixed step inside FixedUpdate).
  static float deltaTime() {
    const auto& s = detail::g_timeState;
    return s.inFixedTimeStep ? s.fixedDeltaTime : static_cast<float>(s.deltaTime);
  }
  static float unscaledDeltaTime() {
    return static_cast<float>(detail::g_timeState.unscaledDeltaTime);
  }
  static float timeScale() { return detail::g_timeState.timeScale; }
  // Negative values are refused with an error; 0 stops scaled time.
  static void SetTimeScale(float scale);
  // Frames run so far; 1 during the first frame.
  static int frameCount() { return detail::g_timeState.frameCount; }
  // Seconds of the backend's real clock since start-up (the deterministic clock when headless).
  static float realtimeSinceStartup();
  static float fixedDeltaTime() { return detail::g_timeState.fixedDeltaTime; }
  static void SetFixedDeltaTime(float step);
  static float fixedTime();
  // Scaled seconds since the active scene was loaded.
  static float timeSinceLevelLoad();
  // True while FixedUpdate callbacks and fixed-step routines run.
  static bool inFixedTimeStep();

  // Double-precision forms for the engine's own bookkeeping.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static double realtimeAsDouble();
};

}  // namespace engine
