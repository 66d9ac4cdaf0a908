/*
 * Plays random but seeded input against an engine, one gesture at a time, and separately remembers
 * the first fault that reaches the log. Before each frame the monkey either rolls for a new
 * gesture or counts down the one under way; when the count runs out it sends the matching release,
 * resume or focus event. Its random draws come from one private state, so the calls to Next must
 * keep their order and number for a seed to replay the same run. The fault watcher shares nothing
 * with the monkey; a run loop asks it between frames whether to stop.
 */
#include "engine/testing/monkey.h"

#include <cstdio>

#include "engine/core/input/input_backend.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace engine::testing {

namespace {
// Out of 1000 quiet frames, how often each gesture starts. A child waits a little between
// taps, so scenes get time to show and transitions to run, yet the game is tapped all along.
constexpr int kTapPerMille = 60;
constexpr int kMultiTapPerMille = 15;
constexpr int kBackPerMille = 8;
constexpr int kBackgroundPerMille = 2;
constexpr int kFocusPerMille = 2;
constexpr int kResizePerMille = 2;

std::string Describe(const char* what, const std::vector<Vector2>& points) {
  std::string text = what;
  for (const Vector2& p : points) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " (%.0f, %.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    text += buffer;
  }
  return text;
}
}  // namespace

Monkey::Monkey(uint64_t seed) : seed_(seed), state_(seed) {}

const std::vector<std::pair<int, int>>& Monkey::ScreenSizes() {
  static const std::vector<std::pair<int, int>> sizes = {
      {1560, 720}, {2400, 1080}, {1280, 720}, {1024, 768}, {2048, 1536}, {720, 1560}, {768, 1024}};
  return sizes;
}

// splitmix64: a small, fixed sequence of its own, so the game's random draws stay untouched.
uint64_t Monkey::Next() {
  // Only this sum carries over to the next call; the mixing below works on a copy. Unsigned
  // overflow wraps by definition, so any seed will do, 0 included.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Gives 0 to bound - 1; bound must be above 0, as 0 would divide by zero.
int Monkey::Below(int bound) { return static_cast<int>(Next() % static_cast<uint64_t>(bound)); }

Vector2 Monkey::AnyPoint() {
  return Vector2(static_cast<float>(Below(Screen::width())),
                 static_cast<float>(Below(Screen::height())));
}

void Monkey::Note(const std::string& what) {
  // The monkey acts before the frame runs, so the +1 names the frame that will see the action.
  lastAction_ = "frame " + std::to_string(Time::frameCount() + 1) + ": " + what;
}

void Monkey::BeforeFrame(Engine& engine) {
  if (gesture_ != Gesture::None) {
    // A count of 1 means the gesture lasts one frame: begun before frame n, it ends before frame n
    // + 1. That call starts nothing new, so the next gesture begins a frame later at the earliest.
    if (--framesLeft_ <= 0) Finish(engine);
    return;
  }
  Start(engine);
}

void Monkey::Start(Engine& engine) {
  // One roll picks among all gestures: each take subtracts its share and wins when the rest drops
  // below 0. A roll of 70 leaves 10 after the tap's 60, then -5 after the multi-tap's 15, so
  // several fingers go down. The shares add up to 89, so rolls from 89 to 999 do nothing.
  int roll = Below(1000);
  auto take = [&roll](int perMille) {
    roll -= perMille;
    return roll < 0;
  };
  if (take(kTapPerMille)) {
    StartTap(1);
  } else if (take(kMultiTapPerMille)) {
    StartTap(2 + Below(2));
  } else if (take(kBackPerMille)) {
    detail::InputBackend::KeyDown(KeyCode::Escape);
    gesture_ = Gesture::Back;
    framesLeft_ = 1 + Below(3);
    Note("back key down");
  } else if (take(kBackgroundPerMille)) {
    // Focus goes before the pause here, and Finish undoes them in reverse order.
    engine.PostApplicationFocus(false);
    engine.PostApplicationPause(true);
    gesture_ = Gesture::Background;
    framesLeft_ = 1 + Below(120);
    Note("sent to the background");
  } else if (take(kFocusPerMille)) {
    engine.PostApplicationFocus(false);
    gesture_ = Gesture::FocusLost;
    framesLeft_ = 1 + Below(60);
    Note("focus lost");
  } else if (take(kResizePerMille)) {
    const auto& sizes = ScreenSizes();
    const auto& size = sizes[static_cast<size_t>(Below(static_cast<int>(sizes.size())))];
    // A resize has no second half, so gesture_ stays None and the next frame may start something
    // else.
    Screen::SetSize(size.first, size.second);
    Note("screen resized to " + std::to_string(size.first) + "x" + std::to_string(size.second));
  }
}

void Monkey::StartTap(int count) {
  // Several fingers often land on the same spot (a whole hand on one big button).
  const Vector2 first = AnyPoint();
  // A single finger skips this draw, so changing the condition would shift every later draw of a
  // seed.
  const bool together = count > 1 && Below(2) == 0;
  fingers_.clear();
  for (int i = 0; i < count; ++i) fingers_.push_back(i == 0 || together ? first : AnyPoint());
  for (int i = 0; i < count; ++i) detail::InputBackend::PointerDown(i, fingers_[i]);
  gesture_ = Gesture::Tap;
  // Several fingers stay down for 1 to 4 frames, a single one for 1 to 12.
  framesLeft_ = 1 + Below(count > 1 ? 4 : 12);
  Note(Describe(count > 1 ? "fingers down at" : "finger down at", fingers_));
}

void Monkey::Finish(Engine& engine) {
  switch (gesture_) {
    case Gesture::Tap:
      // All fingers leave in the same frame: the case a child makes all the time.
      for (size_t i = 0; i < fingers_.size(); ++i)
        detail::InputBackend::PointerUp(static_cast<int>(i), fingers_[i]);
      // The note reads the points, so it must come before they are cleared.
      Note(Describe(fingers_.size() > 1 ? "fingers up at" : "finger up at", fingers_));
      fingers_.clear();
      break;
    case Gesture::Back:
      detail::InputBackend::KeyUp(KeyCode::Escape);
      Note("back key up");
      break;
    case Gesture::Background:
      engine.PostApplicationPause(false);
      engine.PostApplicationFocus(true);
      Note("back from the background");
      break;
    case Gesture::FocusLost:
      engine.PostApplicationFocus(true);
      Note("focus back");
      break;
    case Gesture::None:
      break;
  }
  gesture_ = Gesture::None;
}

}  // namespace engine::testing

namespace engine::testing {

// The listener is kept as a member so that the destructor can remove the very one added here; it
// points at this object and must not outlive it.
FirstFault::FirstFault() : listener_(NL_BIND(this, &FirstFault::OnMessage)) {
  Debug::logMessageReceived().Add(listener_);
}

FirstFault::~FirstFault() { Debug::logMessageReceived().Remove(listener_); }

void FirstFault::OnMessage(const LogMessage& m) {
  if (m.type != LogType::Error && m.type != LogType::Exception && m.type != LogType::Assert) return;
  std::lock_guard lock(mutex_);
  // A frame of 0 or more doubles as the "already met" mark, so later faults never replace the
  // first, even when its message is empty.
  if (frame_ >= 0) return;
  message_ = m.message;
  frame_ = Time::frameCount();
}

bool FirstFault::met() const {
  std::lock_guard lock(mutex_);
  return frame_ >= 0;
}

std::string FirstFault::message() const {
  std::lock_guard lock(mutex_);
  return message_;
}

int FirstFault::frame() const {
  std::lock_guard lock(mutex_);
  return frame_;
}

}  // namespace engine::testing
