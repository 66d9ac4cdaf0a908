// Plug-ins that answer on threads of their own: the review bridge and the update bridge call
// their listeners off the main thread, and a listener hands the result to the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/android/app_update_plugin.h"
#include "engine/android/plugin_threads.h"
#include "engine/android/review_plugin.h"
#include "engine/core/main_thread_queue.h"
#include "engine/testing/world.h"
#include "platform/android.h"
#include "platform/application.h"
#include "recording_proxy.h"

namespace engine {
namespace {

using detail::AppUpdatePlugin;
using detail::ReviewPlugin;
using testing::RecordingProxy;
using testing::RunUntilReal;

class PluginThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetPlatform(RuntimePlatform::Android); }
  testing::World world;
};

TEST_F(PluginThreadsTest, ReviewEndsOnAnotherThreadWithTheConfiguredOutcome) {
  struct Case {
    bool fails;
    const char* callback;
  };
  for (const Case c : {Case{false, "onComplete"}, Case{true, "onFailed"}}) {
    ReviewPlugin::Configure(c.fails, 0.05);
    auto listener =
        std::make_shared<RecordingProxy>("com/veroruvuziv/review/AppReviewListener",
                                         std::vector<std::string>{"onComplete", "onFailed"});
    AndroidJavaClass("com.veroruvuziv.review.AppReviewBridge").CallStatic("launch", listener);
    EXPECT_TRUE(
        listener->calls().empty());  // the flow has a delay: nothing arrives inside the call

    ASSERT_TRUE(RunUntilReal(world, [&] { return !listener->calls().empty(); }));
    const auto calls = listener->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, c.callback);
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
  }
  EXPECT_EQ(ReviewPlugin::launchCount(), 2);
}

// An update listener the way the game writes one: the plug-in's thread only hands the news to the
// main thread, which keeps the state.
class UpdateListener : public AndroidJavaProxy {
 public:
  UpdateListener() : AndroidJavaProxy("com.veroruvuziv.appupdate.AppUpdateListener") {
    Bind("onSkippedAppUpdate", [this](const JavaArgs&) { Post([this] { done = true; }); });
    Bind("onBeginLoadAppUpdate", [this](const JavaArgs& a) {
      const auto bytes = a.at(0).As<std::int64_t>();
      Post([this, bytes] { total = bytes; });
    });
    Bind("onLoadProgressAppUpdated", [this](const JavaArgs& a) {
      const auto bytes = a.at(0).As<std::int64_t>();
      Post([this, bytes] { progress.push_back(bytes); });
    });
  }
  // Main thread only.
  bool done = false;
  std::int64_t total = 0;
  std::vector<std::int64_t> progress;
  std::atomic<int> offMainCalls{0};
  std::thread::id mainThread = std::this_thread::get_id();

 private:
  void Post(std::function<void()> work) {
    if (std::this_thread::get_id() != mainThread) ++offMainCalls;
    detail::MainThreadQueue::Post(std::move(work));
  }
};

TEST_F(PluginThreadsTest, UpdateSkipsOrReportsTheDownloadInBytes) {
  struct Case {
    bool available;
    std::int64_t total;
    std::vector<std::int64_t> progress;
  };
  const Case cases[] = {{false, 0, {}}, {true, 1000, {250, 500, 750, 1000}}};
  for (const Case& c : cases) {
    AppUpdatePlugin::Configure({c.available, 1000, 4, 0.01, 0.01});
    auto listener = std::make_shared<UpdateListener>();
    AndroidJavaClass("com/veroruvuziv/appupdate/AppUpdateBridge").CallStatic("check", listener);
    ASSERT_TRUE(RunUntilReal(world, [&] { return listener->done; }));
    EXPECT_EQ(listener->total, c.total);
    EXPECT_EQ(listener->progress, c.progress);
    EXPECT_GT(listener->offMainCalls.load(), 0);
  }
}

TEST_F(PluginThreadsTest, ListenerOfTheWrongInterfaceIsRefusedAtTheCall) {
  auto wrong = std::make_shared<RecordingProxy>("com.example.Listener",
                                                std::vector<std::string>{"onComplete"});
  EXPECT_THROW(AndroidJavaClass(ReviewPlugin::kClassName).CallStatic("launch", wrong),
               AndroidJavaException);
  EXPECT_THROW(AndroidJavaClass(AppUpdatePlugin::kClassName).CallStatic("check", JavaValue()),
               AndroidJavaException);
  EXPECT_EQ(ReviewPlugin::launchCount(), 0);
}

TEST_F(PluginThreadsTest, AListenerThatThrowsIsLoggedByThePlugin) {
  ReviewPlugin::Configure(false, 0.0);
  // Binds only onFailed, so onComplete throws NoSuchMethodError on the plug-in's thread.
  auto listener = std::make_shared<RecordingProxy>(ReviewPlugin::kListenerInterface,
                                                   std::vector<std::string>{"onFailed"});
  AndroidJavaClass(ReviewPlugin::kClassName).CallStatic("launch", listener);
  ASSERT_TRUE(RunUntilReal(
      world,
      [&] {
        return world.log.Contains(
            LogType::Error, "listener com.veroruvuziv.review.AppReviewListener.onComplete failed");
      },
      30.0));
  // The plug-in's thread writes the exception as a second line, which may come a little later.
  EXPECT_TRUE(RunUntilReal(
      world, [&] { return world.log.Contains("java.lang.NoSuchMethodError"); }, 30.0));
}

TEST(PluginThreadsResetTest, PendingCallbacksDieWithTheWorld) {
  auto listener = std::make_shared<RecordingProxy>(
      ReviewPlugin::kListenerInterface, std::vector<std::string>{"onComplete", "onFailed"});
  {
    testing::World world;
    Application::SetPlatform(RuntimePlatform::Android);
    ReviewPlugin::Configure(false, 60.0);  // far beyond the world's life
    AndroidJavaClass(ReviewPlugin::kClassName).CallStatic("launch", listener);
  }  // the reset stops and joins the plug-in's thread at once
  EXPECT_TRUE(listener->calls().empty());
  EXPECT_EQ(listener.use_count(), 1);  // the thread let go of it
}

// Each world's plug-ins count that world's time, frame for frame: a world made after another
// starts its clock at 0, and an answer due in 0.5 s comes in its 30th frame (at 60 per second),
// whatever the earlier world's clock reached and however the threads are scheduled.
TEST(PluginThreadsClockTest, EachWorldsPluginsAnswerOnThatWorldsFrames) {
  auto earlier = std::make_shared<RecordingProxy>(
      ReviewPlugin::kListenerInterface, std::vector<std::string>{"onComplete", "onFailed"});
  {
    testing::World first;
    Application::SetPlatform(RuntimePlatform::Android);
    ReviewPlugin::Configure(false, 60.0);
    AndroidJavaClass(ReviewPlugin::kClassName).CallStatic("launch", earlier);
    first.RunFor(30.0);
  }
  testing::World second;
  Application::SetPlatform(RuntimePlatform::Android);
  second.RunFor(1.0);
  ReviewPlugin::Configure(false, 0.5);
  auto listener = std::make_shared<RecordingProxy>(
      ReviewPlugin::kListenerInterface, std::vector<std::string>{"onComplete", "onFailed"});
  AndroidJavaClass(ReviewPlugin::kClassName).CallStatic("launch", listener);
  second.RunFrames(29);
  EXPECT_TRUE(listener->calls().empty());
  second.RunFrames(1);
  ASSERT_EQ(listener->calls().size(), 1u);
  EXPECT_EQ(listener->calls()[0].method, "onComplete");
  EXPECT_NE(listener->calls()[0].thread, std::this_thread::get_id());
  EXPECT_TRUE(earlier->calls().empty());
}

// What an update listener hands to the main thread arrives in the same frame every time: the
// frame that ends a wait lets the plug-in's thread run until it waits again.
TEST(PluginThreadsClockTest, TheUpdateFlowReportsOnTheSameFramesEveryRun) {
  std::vector<std::vector<int>> runs;
  for (int run = 0; run < 3; ++run) {
    testing::World world;
    Application::SetPlatform(RuntimePlatform::Android);
    AppUpdatePlugin::Configure({true, 1000, 4, 0.1, 0.05});
    auto listener = std::make_shared<UpdateListener>();
    AndroidJavaClass(AppUpdatePlugin::kClassName).CallStatic("check", listener);
    std::vector<int> frames;  // the frame in which each report was seen on the main thread
    size_t seen = 0;
    for (int frame = 1; frame <= 60 && !listener->done; ++frame) {
      world.RunFrames(1);
      for (; seen < listener->progress.size(); ++seen) frames.push_back(frame);
    }
    EXPECT_TRUE(listener->done);
    runs.push_back(frames);
  }
  // A wait of 0.1 s, then 0.05 s each (6 and 3 frames); the frame that ends a wait drains the
  // main-thread queue after the plug-in's thread has posted to it.
  EXPECT_EQ(runs[0], (std::vector<int>{9, 12, 15, 18}));
  EXPECT_EQ(runs[1], runs[0]);
  EXPECT_EQ(runs[2], runs[0]);
}

}  // namespace
}  // namespace engine
