// Many threads feeding the next-frame queue while the main thread runs frames: every callback
// runs exactly once, on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "foundation/scheduling/next_frame_call.h"

namespace Kedo {
namespace {

// Eight threads each queue 100000 callbacks while the main thread keeps running frames, so the
// queue is drained as it is being filled. Each callback adds one to its own slot of a table, so a
// lost call leaves 0 there and a repeated one leaves 2.
TEST(NextFrameCallThreadsTest, EveryCallbackFromEveryThreadRunsOnceOnTheMainThread) {
  engine::testing::World world;
  constexpr int kThreads = 8;
  constexpr int kPerThread = 100000;
  std::vector<std::vector<uint8_t>> ran(kThreads,
                                        std::vector<uint8_t>(kPerThread, 0));  // main thread only
  // Raised only after a thread's last Add and polled by the main thread, hence atomic.
  std::atomic<int> finished{0};
  const std::thread::id mainThread = std::this_thread::get_id();
  bool offMain = false;

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        NextFrameCall::Add([&, t, i] {
          ++ran[static_cast<size_t>(t)][static_cast<size_t>(i)];
          offMain |= std::this_thread::get_id() != mainThread;
        });
      }
      ++finished;
    });
  }
  while (finished < kThreads) world.RunFrames(1);
  for (auto& thread : threads) thread.join();
  // A callback queued after the loop's last frame is still waiting; these frames run it before the
  // table is read.
  world.RunFrames(3);

  EXPECT_FALSE(offMain);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPerThread; ++i) {
      ASSERT_EQ(ran[static_cast<size_t>(t)][static_cast<size_t>(i)], 1)
          << "thread " << t << " call " << i;
    }
  }
}

}  // namespace
}  // namespace Kedo
