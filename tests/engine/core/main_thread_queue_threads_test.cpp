// The engine's main-thread queue fed from worker threads while frames run.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/testing/world.h"
#include "platform/time.h"

namespace engine {
namespace {

TEST(MainThreadQueueTest, WorkFromOtherThreadsRunsOnTheMainThreadExactlyOnce) {
  testing::World world;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> seen(kThreads * kPerThread, 0);  // touched on the main thread only
  std::atomic<int> offMain{0};
  std::atomic<int> posted{0};

  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // The ids run without gaps or repeats, so each posted task owns one slot: thread 1 at i =
        // 5 gets 1 * 2000 + 5 = 2005.
        const int id = t * kPerThread + i;
        detail::MainThreadQueue::Post([&, id, mainThread] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          ++seen[static_cast<size_t>(id)];
        });
        // Counted after Post returns, so once the total is reached every task is already in the
        // queue.
        ++posted;
      }
    });
  }
  while (posted.load() < kThreads * kPerThread) world.RunFrames(1);
  // The last tasks may have been queued after the final drain of the loop above, so one more frame
  // is needed before the counts are read.
  for (auto& w : workers) w.join();
  world.RunFrames(1);

  EXPECT_EQ(offMain.load(), 0);
  for (int count : seen) ASSERT_EQ(count, 1);
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  testing::World world;
  int frameOfSecond = -1;
  detail::MainThreadQueue::Post(
      [&] { detail::MainThreadQueue::Post([&] { frameOfSecond = Time::frameCount(); }); });
  // Frame 1 runs the outer task, which queues the inner one. That waits for frame 2, and the third
  // frame would expose a longer delay.
  world.RunFrames(3);
  EXPECT_EQ(frameOfSecond, 2);
}

}  // namespace
}  // namespace engine
