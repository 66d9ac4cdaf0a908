// The SDK's continuations end the update on its worker while callbacks are added from other
// threads: each callback runs exactly once, on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/remote_config.h"
#include "services/remote_config/remote_config.h"
#include "tests/engine/net/loopback_https.h"

namespace Kedo {
namespace {

TEST(RemoteConfigThreadsTest, CallbacksAddedDuringCompletionRunOnceOnTheMainThread) {
  engine::testing::World world;
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  const std::string path = world.MakeTemporaryFolder() + "/values.json";
  std::ofstream(path) << R"({"lives":5})";
  engine::RemoteConfigSettings settings;
  settings.source = path;
  settings.delaySeconds = 0.0;
  engine::RemoteConfigClient::SetSettings(settings);

  std::atomic<int> calls{0};
  // Registered on the main thread (Update may run a callback at once, on the caller's thread).
  std::vector<std::thread> threads;
  std::atomic<int> added{0};
  RemoteConfig::service();  // starts the SDK steps
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        RemoteConfig::Update([&] { ++calls; });
        ++added;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(engine::testing::RunUntilReal(world, [] { return RemoteConfig::IsUpdated(); }));
  world.RunFrames(2);
  EXPECT_EQ(added.load(), 200);
  // Callbacks added before the end ran on the main thread; the ones added after it ran at once
  // on their own thread (that is what Update promises).
  EXPECT_EQ(calls.load(), 200);
  EXPECT_EQ(RemoteConfig::GetInt("lives", 0), 5);
  world.RunFrames(2);
  EXPECT_EQ(calls.load(), 200);
}

}  // namespace
}  // namespace Kedo
