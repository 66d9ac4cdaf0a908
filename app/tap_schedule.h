// `--tap-at T1,T2,...`: a finger taps the middle of the screen when the game time (unscaled
// seconds since start) reaches each T: pressed in that frame, lifted in the next. A headless run
// can so press the game's buttons as a child would.
#pragma once

#include <cstddef>
#include <vector>

namespace app {

class TapSchedule {
 public:
  explicit TapSchedule(std::vector<double> times);
  // Before each frame: queues the press or release that is due.
  void BeforeFrame(double now);

 private:
  std::vector<double> times_;
  size_t next_ = 0;
  bool pressed_ = false;
};

}  // namespace app
