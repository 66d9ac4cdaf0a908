// The frame clock's numbers, written by the frame and read through engine::Time.
#pragma once

#include <cstdint>

namespace engine::detail {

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

}  // namespace engine::detail
