// Remote values are delivered off the main thread: task continuations run on the SDK's worker,
// main-thread continuations in a later frame, and readers on other threads see whole values.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/testing/world.h"
#include "platform/remote_config.h"
#include "tests/engine/net/loopback_https.h"

namespace engine {
namespace {

using testing::RunUntilReal;

RemoteConfigSettings ValuesIn(testing::World& world, const std::string& text, double delay) {
  const std::string path = world.MakeTemporaryFolder() + "/values.json";
  std::ofstream(path) << text;
  RemoteConfigSettings settings;
  settings.source = path;
  settings.delaySeconds = delay;
  return settings;
}

TEST(RemoteConfigThreadsTest, ActivateThenFetchChainRunsOffTheMainThreadAndReportsOnIt) {
  testing::World world;
  RemoteConfigClient::SetSettings(ValuesIn(world, R"({"level":"3"})", 0.05));
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> activateOffMain{false};
  std::atomic<bool> fetchOffMain{false};
  bool doneOnMain = false;
  std::string seen;  // main thread only

  // The shape of a remote-config service: activate, then fetch-and-activate, then report. The
  // activation is over before its continuation is attached, so the test always takes the path
  // where the task has already completed: the continuation still runs on a worker.
  const Task<bool> activated = RemoteConfigClient::DefaultInstance().ActivateAsync();
  ASSERT_TRUE(activated.Wait(5));
  activated.ContinueWith([&](const Task<bool>&) {
    activateOffMain = std::this_thread::get_id() != mainThread;
    RemoteConfigClient::DefaultInstance().FetchAndActivateAsync().ContinueWith(
        [&](const Task<bool>& fetched) {
          fetchOffMain = std::this_thread::get_id() != mainThread;
          fetched.ContinueWithOnMainThread([&](const Task<bool>& task) {
            doneOnMain = std::this_thread::get_id() == mainThread && task.Result();
            seen = RemoteConfigClient::DefaultInstance().GetValue("level").StringValue();
          });
        });
  });
  ASSERT_TRUE(RunUntilReal(world, [&] { return doneOnMain; }));
  EXPECT_TRUE(activateOffMain);
  EXPECT_TRUE(fetchOffMain);
  EXPECT_EQ(seen, "3");
}

TEST(RemoteConfigThreadsTest, ReadersOnOtherThreadsSeeWholeValuesWhileFetchesLand) {
  testing::World world;
  RemoteConfigClient::SetSettings(ValuesIn(world, R"({"a":"long value one","b":"2"})", 0.0));
  auto& client = RemoteConfigClient::DefaultInstance();
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      while (!stop) {
        const std::string a = client.GetValue("a").StringValue();
        if (!a.empty() && a != "long value one") ++torn;
        RemoteSettings::GetInt("b", 0);
      }
    });
  }
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(client.FetchAndActivateAsync().Wait(5));
    RemoteSettings::ForceUpdate();
    world.RunFrames(1);
  }
  stop = true;
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(client.GetValue("b").LongValue(), 2);
}

TEST(RemoteConfigThreadsTest, EndingTheWorldFailsTasksStillWaiting) {
  auto world = std::make_unique<testing::World>();
  RemoteConfigClient::SetSettings(ValuesIn(*world, R"({"a":"1"})", 30.0));
  auto slow = RemoteConfigClient::DefaultInstance().FetchAsync();
  auto queued = RemoteConfigClient::DefaultInstance().ActivateAsync();
  RemoteSettings::ForceUpdate();
  world.reset();
  ASSERT_TRUE(slow.Wait(5));
  ASSERT_TRUE(queued.Wait(5));
  EXPECT_TRUE(slow.IsFaulted());
  EXPECT_NE(queued.ExceptionMessage().find("stopped"), std::string::npos);
}

}  // namespace
}  // namespace engine
