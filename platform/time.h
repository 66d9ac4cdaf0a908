// Frame time. Read-only for game code except the time scale and the fixed step.
#pragma once

namespace engine {

class Time {
 public:
  // Scaled seconds since start-up, at the beginning of this frame (the fixed time inside
  // FixedUpdate).
  static float time();
  // Unscaled seconds since start-up, at the beginning of this frame.
  static float unscaledTime();
  // Scaled duration of the last frame (the fixed step inside FixedUpdate).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  // Negative values are refused with an error; 0 stops scaled time.
  static void SetTimeScale(float scale);
  // Frames run so far; 1 during the first frame.
  static int frameCount();
  // Seconds of the backend's real clock since start-up (the deterministic clock when headless).
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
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
