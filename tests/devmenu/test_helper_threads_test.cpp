// Errors logged from other threads (plug-ins log from theirs) reach the overlay whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "devmenu/test_helper.h"
#include "foundation/bootstrap/service_container.h"
#include "tests/devmenu/devmenu_test_world.h"

namespace Kedo {
namespace {

TEST(TestHelperThreadsTest, ErrorsFromOtherThreadsAreAllCaptured) {
  engine::testing::World world(devmenutest::RoomWorld());
  auto* helper = ServiceContainer::AddComponent<TestHelper>();
  world.RunFrames(1);
  constexpr int kThreads = 4, kEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) {
        engine::Debug::LogError("plug-in " + std::to_string(t) + " error " + std::to_string(i));
      }
    });
  }
  for (int i = 0; i < 5; ++i) world.RunFrames(1);  // the overlay reads while they log
  for (auto& thread : threads) thread.join();
  world.RunFrames(1);
  EXPECT_EQ(helper->errorsCount(), kThreads * kEach);
  const std::string list = helper->errorsList();
  EXPECT_NE(list.find("-- plug-in 3 error 49\n"), std::string::npos);
}

}  // namespace
}  // namespace Kedo
