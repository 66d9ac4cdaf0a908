// Events and the log used from several threads at once. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "platform/event.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine {
namespace {

constexpr int kRounds = 1000;
constexpr int kInvokers = 3;
constexpr int kChurners = 3;
constexpr int kPermanentListeners = 3;

// What the permanent listeners saw during the current Invoke of this thread.
thread_local std::vector<int> t_seen;

class EventThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StaticState::ResetAll();
    Debug::SetStderrEnabled(false);
  }
  void TearDown() override { StaticState::ResetAll(); }
};

TEST_F(EventThreadsTest, ConcurrentChangesInvokesAndLogsStayConsistent) {
  Event<int> event;
  std::atomic<int> permanentCalls{0};
  for (int i = 0; i < kPermanentListeners; ++i) {
    event += [i, &permanentCalls](int) {
      t_seen.push_back(i);
      permanentCalls.fetch_add(1, std::memory_order_relaxed);
    };
  }

  std::atomic<int> inconsistencies{0};
  std::atomic<int> transientCalls{0};
  std::atomic<int> logsSeen{0};
  std::vector<std::thread> threads;
  std::latch start(kInvokers + kChurners +
                   2);  // all threads begin together, so their work overlaps

  // Invokers: every invoke must see each permanent listener once, in the order added.
  for (int t = 0; t < kInvokers; ++t) {
    threads.emplace_back([&] {
      start.arrive_and_wait();
      for (int round = 0; round < kRounds; ++round) {
        t_seen.clear();
        event.Invoke(round);
        if (t_seen != std::vector<int>{0, 1, 2}) inconsistencies.fetch_add(1);
      }
    });
  }
  // Churners: add and remove their own listeners. The last reference to a listener's capture
  // may drop on an invoking thread, after its churner has moved on.
  for (int t = 0; t < kChurners; ++t) {
    threads.emplace_back([&] {
      start.arrive_and_wait();
      auto counter = std::make_shared<std::atomic<int>>(0);
      for (int round = 0; round < kRounds; ++round) {
        const Delegate<void(int)> transient = [counter, &transientCalls](int) {
          counter->fetch_add(1, std::memory_order_relaxed);
          transientCalls.fetch_add(1, std::memory_order_relaxed);
        };
        event += transient;
        if (!event.Contains(transient)) inconsistencies.fetch_add(1);
        event -= transient;
      }
    });
  }
  // A logger, and a thread that subscribes to the log while it runs.
  threads.emplace_back([&start] {
    start.arrive_and_wait();
    for (int round = 0; round < kRounds; ++round) {
      if (round % 100 == 0) {
        Debug::LogError("error from a worker");
      } else {
        Debug::Log("line from a worker");
      }
    }
  });
  threads.emplace_back([&start, &logsSeen] {
    start.arrive_and_wait();
    const Delegate<void(const LogMessage&)> listener = [&logsSeen](const LogMessage& m) {
      if (!m.message.empty()) logsSeen.fetch_add(1, std::memory_order_relaxed);
    };
    for (int round = 0; round < kRounds; ++round) {
      Debug::logMessageReceived() += listener;
      Debug::logMessageReceived() -= listener;
    }
  });
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(inconsistencies.load(), 0);
  EXPECT_EQ(permanentCalls.load(), kInvokers * kRounds * kPermanentListeners);
  EXPECT_EQ(event.Count(), static_cast<std::size_t>(kPermanentListeners));
  EXPECT_EQ(Debug::logMessageReceived().Count(), 0u);
}

}  // namespace
}  // namespace engine
