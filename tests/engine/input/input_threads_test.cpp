// The input queue takes events from any thread while the main thread runs frames.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/input/input_backend.h"
#include "engine/testing/world.h"
#include "platform/input.h"

namespace engine {
namespace {

using detail::InputBackend;

// Four threads queue 50 taps apiece, each with one letter of text, while the main thread keeps
// running frames and counts what it sees. Counting goes on until the threads are done and the
// queue is empty, so a lost or doubled event changes a total.
TEST(InputThreadsTest, EveryTapFromEveryThreadIsSeenOnce) {
  testing::World world;
  constexpr int kThreads = 4;
  constexpr int kTapsEach = 50;
  std::atomic<int> running{kThreads};
  std::vector<std::thread> threads;
  for (int finger = 0; finger < kThreads; ++finger) {
    threads.emplace_back([finger, &running] {
      for (int i = 0; i < kTapsEach; ++i) {
        const Vector2 at(static_cast<float>(finger), static_cast<float>(i));
        InputBackend::PointerDown(finger, at);
        InputBackend::PointerMove(finger, at + Vector2(1, 1));
        InputBackend::PointerUp(finger, at + Vector2(1, 1));
        InputBackend::Text("x");
      }
      --running;
    });
  }

  int began = 0;
  int ended = 0;
  size_t typed = 0;
  // Began and Ended each last one frame, so counting after every single frame finds a tap once.
  auto countFrame = [&] {
    world.RunFrames(1);
    for (int i = 0; i < Input::touchCount(); ++i) {
      const TouchPhase phase = Input::GetTouch(i).phase;
      began += phase == TouchPhase::Began ? 1 : 0;
      ended += phase == TouchPhase::Ended ? 1 : 0;
    }
    // Each Text event is one byte, so the length counts events.
    typed += Input::inputString().size();
  };
  while (running > 0) countFrame();
  // After the join no thread can add events, so the loop below can drain the queue for good.
  for (auto& t : threads) t.join();
  while (InputBackend::PendingCount() > 0) countFrame();

  EXPECT_EQ(began, kThreads * kTapsEach);
  EXPECT_EQ(ended, kThreads * kTapsEach);
  EXPECT_EQ(typed, static_cast<size_t>(kThreads * kTapsEach));
}

}  // namespace
}  // namespace engine
