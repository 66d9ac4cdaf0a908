// The review bridge answers on a thread of its own: the listener must hand everything to the
// main thread. The test calls the listener itself, from another thread, so nothing waits on the
// bridge's real-time delay.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/testing/world.h"
#include "platform/main_thread.h"
#include "service_ui/warning_panel.h"
#include "services/rate_me/in_app_review.h"
#include "tests/services/rate_me/rate_me_test_support.h"

namespace Kedo {
namespace {

TEST(InAppReviewThreadsTest, ListenerCallsFromAnotherThreadRunOnTheMainThreadNextFrame) {
  for (const char* answer : {"onComplete", "onFailed"}) {
    SCOPED_TRACE(answer);
    engine::testing::World world(testing::PhoneWorld());
    int runs = 0;
    bool onMain = false;
    WarningPanel* panel = WarningPanel::ShowPleaseWait(true, true);
    auto listener = std::make_shared<InAppReviewAndroid>(
        [&] {
          ++runs;
          onMain = engine::MainThread::IsCurrent();
        },
        panel);
    std::thread bridge([listener, answer] { listener->Invoke(answer, {}); });
    bridge.join();
    EXPECT_EQ(runs, 0);  // nothing ran on the bridge's thread
    world.RunFrames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(engine::Application::lastOpenedURL().empty(), std::string(answer) == "onComplete");
  }
}

}  // namespace
}  // namespace Kedo
