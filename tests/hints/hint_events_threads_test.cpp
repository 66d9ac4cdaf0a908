// The hint reports may gain and lose listeners from any thread while they are raised.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "hints/a_events_hints_controller.h"

namespace game {
namespace {

// Four threads add and remove their own listeners on both hint events 500 times each while the
// main thread raises those events. How many reports a listener hears depends on thread timing, so
// no count is checked; the test asks that the run finishes and leaves no listener behind.
struct Listener {
  std::atomic<int> heard{0};
  void OnStep(int32_t) { ++heard; }
  void OnSteps(const std::vector<int32_t>&) { ++heard; }
};

TEST(HintEventsThreadsTest, ListenersComeAndGoOnOtherThreadsWhileReportsAreRaised) {
  engine::testing::World world;
  std::vector<Listener> listeners(4);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  // The vector has its full size before any thread binds, so the listener addresses the callbacks
  // hold stay valid.
  for (Listener& listener : listeners) {
    threads.emplace_back([&listener, &go] {
      while (!go) std::this_thread::yield();
      const CallbackInt step = CallbackInt::Bind<Listener>(&listener, &Listener::OnStep);
      const CallbackIntMas steps = CallbackIntMas::Bind<Listener>(&listener, &Listener::OnSteps);
      for (int i = 0; i < 500; ++i) {
        AEventsHintsController::tapOn() += step;
        AEventsHintsController::tapOnMas() += steps;
        AEventsHintsController::tapOn() -= step;
        AEventsHintsController::tapOnMas() -= steps;
      }
    });
  }
  go = true;
  for (int i = 0; i < 500; ++i) {
    AEventsHintsController::PostEventTapOn(i);
    AEventsHintsController::PostEventTapOn(std::vector<int32_t>{0, i});
  }
  // Joining first means each += has had its -= before the counts are read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(AEventsHintsController::tapOn().Count(), 0u);
  EXPECT_EQ(AEventsHintsController::tapOnMas().Count(), 0u);
}

}  // namespace
}  // namespace game
