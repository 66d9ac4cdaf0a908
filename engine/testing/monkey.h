// A seeded monkey: before each frame it may tap (one finger, or two or three at once), press the
// back key, send the game to the background and back, take its focus away, or resize the
// screen, the way a child with a phone does. The same seed does the same things in the same
// frames, so a run that met a fault can be run again.
//
//   engine::testing::Monkey monkey(seed);
//   for (int frame = 0; frame < 20000; ++frame) {
//     monkey.BeforeFrame(world.engine());
//     world.RunFrames(1);
//   }
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/math/vector2.h"

namespace engine::testing {

class Monkey {
 public:
  explicit Monkey(uint64_t seed);

  // Queues what the monkey does in the coming frame: input for the backend queue, pause and
  // focus for the engine, and a new Screen size.
  void BeforeFrame(Engine& engine);

  uint64_t seed() const { return seed_; }
  // No gesture under way: every finger lifted, the back key up, the game in front.
  bool idle() const { return gesture_ == Gesture::None; }
  // What the monkey did last, for a failure report ("frame 812: two-finger tap at ...").
  const std::string& lastAction() const { return lastAction_; }

  // The screen sizes it switches between: phones and tablets, held either way.
  static const std::vector<std::pair<int, int>>& ScreenSizes();

 private:
  enum class Gesture { None, Tap, Back, Background, FocusLost };
  uint64_t Next();
  int Below(int bound);
  Vector2 AnyPoint();
  void Start(Engine& engine);
  void StartTap(int count);
  void Finish(Engine& engine);
  void Note(const std::string& what);

  uint64_t seed_;
  uint64_t state_;
  Gesture gesture_ = Gesture::None;
  int framesLeft_ = 0;  // until the gesture ends (fingers lifted, game back)
  std::vector<Vector2> fingers_;
  std::string lastAction_;
};

// Watches the log for the first error, exception or assertion line, from any thread, while it
// lives: what a monkey run must not meet.
class FirstFault {
 public:
  FirstFault();
  ~FirstFault();
  FirstFault(const FirstFault&) = delete;
  FirstFault& operator=(const FirstFault&) = delete;

  bool met() const;
  std::string message() const;
  // The frame that logged it (Time::frameCount() then), or -1.
  int frame() const;

 private:
  void OnMessage(const LogMessage& message);
  mutable std::mutex mutex_;
  std::string message_;
  int frame_ = -1;
  Event<const LogMessage&>::Listener listener_;
};

}  // namespace engine::testing
