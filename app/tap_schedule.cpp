/*
 * Plays a list of tap times as pointer events. Each call of BeforeFrame sends at most one press or
 * release.
 */
#include "app/tap_schedule.h"

#include <algorithm>

#include "engine/core/input/input_backend.h"
#include "platform/log.h"
#include "platform/math/vector2.h"
#include "platform/screen.h"

namespace app {

namespace {
engine::Vector2 ScreenMiddle() {
  return engine::Vector2(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
}
}  // namespace

TapSchedule::TapSchedule(std::vector<double> times) : times_(std::move(times)) {
  std::sort(times_.begin(), times_.end());
}

void TapSchedule::BeforeFrame(double now) {
  // The release uses up the whole call, so times 1.0 and 1.0 give press, release, press, release
  // over four frames.
  if (pressed_) {
    engine::detail::InputBackend::PointerUp(0, ScreenMiddle());
    pressed_ = false;
    return;
  }
  if (next_ >= times_.size() || now < times_[next_]) return;
  ++next_;
  engine::Debug::Log("Tap at the middle of the screen (--tap-at)");
  engine::detail::InputBackend::PointerDown(0, ScreenMiddle());
  pressed_ = true;
}

}  // namespace app
