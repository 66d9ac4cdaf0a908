// Listeners of the vibration switch may come and go on other threads while the main thread
// switches vibration.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "audio/facade/game_settings.h"
#include "audio/facade/vibration.h"
#include "engine/testing/world.h"

namespace Kedo::Audio {
namespace {

// Three threads each add and remove their own listener 500 times while the main thread switches
// vibration 2000 times. After the joins the listener list must be empty, and one more switch must
// leave the count as it was.
TEST(VibrationEventThreadsTest, ListenersAddedAndRemovedOnOtherThreadsLeaveNoneBehind) {
  engine::testing::World world;
  std::atomic<int> heard{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 500; ++i) {
        const GameSettings::BoolListener listener = [&](bool) { ++heard; };
        GameSettings::AddOnVibroEnabled(listener);
        GameSettings::RemoveOnVibroEnabled(listener);
      }
    });
  }
  // Releases the spinning threads together, so that their work overlaps the switching below.
  go = true;
  for (int i = 0; i < 2000; ++i) Vibration::SetEnabled(i % 2 == 0);
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(Vibration::OnVibroEnabled().empty());
  const int before = heard.load();
  // The loop ended at i = 1999, which switched vibration off, so this is a real change of state.
  Vibration::SetEnabled(true);
  EXPECT_EQ(heard.load(), before) << "no listener was left behind";
}

}  // namespace
}  // namespace Kedo::Audio
