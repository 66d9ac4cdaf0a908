/*
 * Measures a frame as the steady-clock time since the previous NextStep call, and running time
 * from construction.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace engine {

RealClock::RealClock() : start_(Steady::now()), last_(start_) {}

double RealClock::NextStep() {
  const auto now = Steady::now();
  const double step = std::chrono::duration<double>(now - last_).count();
  // Keeps the raw reading, so time cut off by the clamp is dropped and not carried into the next
  // frame.
  last_ = now;
  return std::clamp(step, 0.0, kMaximumStep);
}

double RealClock::Realtime() const {
  return std::chrono::duration<double>(Steady::now() - start_).count();
}

}  // namespace engine
