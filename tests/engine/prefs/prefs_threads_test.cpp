// Prefs is meant for the main thread, but calls from other threads must not race.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/prefs.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using PrefsThreadsTest = testing::PrefsSessionTest;

// Four threads set, read back and save at once through the static Prefs calls, each on its own two
// keys, and a restart then shows what reached the disk. A wrong read is noted under a shared key
// and checked after the join.
TEST_F(PrefsThreadsTest, CallsFromSeveralThreadsAllLand) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 100;
  Restart();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      const std::string key = "thread " + std::to_string(t);
      for (int i = 1; i <= kRounds; ++i) {
        Prefs::SetInt(key, i);
        Prefs::SetString(key + " name", std::to_string(i));
        if (Prefs::GetInt(key) != i) Prefs::SetInt("lost", 1);
        // Saves fall in rounds 25, 50, 75 and 100. The last follows the thread's final sets, so
        // the restart must find 100 without a save after the join.
        if (i % 25 == 0) Prefs::Save();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  Restart();
  EXPECT_FALSE(Prefs::HasKey("lost"));
  for (int t = 0; t < kThreads; ++t) {
    const std::string key = "thread " + std::to_string(t);
    EXPECT_EQ(Prefs::GetInt(key), kRounds);
    EXPECT_EQ(Prefs::GetString(key + " name"), std::to_string(kRounds));
  }
  EXPECT_FALSE(world().log.Contains("Prefs")) << world().log.Dump();
}

}  // namespace
}  // namespace engine
