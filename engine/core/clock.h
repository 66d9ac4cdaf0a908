// Frame clocks: where each frame's step comes from.
#pragma once

#include <chrono>

namespace engine {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // The unscaled length of the frame that starts now, in seconds.
  virtual double NextStep() = 0;
  // Seconds since the clock started.
  virtual double Realtime() const = 0;
};

// Headless runs: every frame lasts exactly `step` seconds, so runs repeat exactly.
class FixedStepClock final : public FrameClock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double NextStep() override {
    realtime_ += step_;
    return step_;
  }
  double Realtime() const override { return realtime_; }
  double step() const { return step_; }
  void SetStep(double step) { step_ = step; }

 private:
  double step_;
  double realtime_ = 0.0;
};

// Windowed runs: the wall clock, with a stall clamped to a third of a second so that a pause in
// the debugger or a slow load does not make the game jump ahead.
class RealClock final : public FrameClock {
 public:
  static constexpr double kMaximumStep = 1.0 / 3.0;
  RealClock();
  double NextStep() override;
  double Realtime() const override;

 private:
  using Steady = std::chrono::steady_clock;
  Steady::time_point start_;
  Steady::time_point last_;
};

}  // namespace engine
