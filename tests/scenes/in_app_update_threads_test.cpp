// The update plug-in reports its download from a thread of its own while the transition's step
// reads the progress on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "engine/android/app_update_plugin.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "platform/application.h"
#include "scenes/loadables/in_app_update_loadable.h"
#include "scenes/loadables/in_app_update_platform.h"
#include "scenes/loadables/loadable_object.h"
#include "scenes/loader/scene_loader_base.h"
#include "tests/scenes/recording_panels.h"
#include "tests/scenes/scenes_test_support.h"

namespace Kedo {
namespace {

using engine::detail::AppUpdatePlugin;

TEST(InAppUpdateThreadsTest, ProgressWrittenByThePluginThreadIsReadSafely) {
  LoadableHooks::Saved savedHooks;
  engine::testing::World world(testing::TransitionWorld());
  LoadableHooks::SetCurrentLanguage(nullptr);
  testing::RecordingPanels panels;
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  engine::detail::AppUpdateSettings s;
  s.updateAvailable = true;
  s.totalBytes = 4 * 1024 * 1024;
  s.progressSteps = 50;
  s.delaySeconds = 0.0;
  s.stepSeconds = 0.0005;
  AppUpdatePlugin::Configure(s);

  InAppUpdate::Init();
  auto update = SceneLoaderBase::FindLoadable<InAppUpdateLoadable>();
  ASSERT_TRUE(update);
  auto step = CoroutineHandler::Start(SceneLoaderBase::LoadResourcesAction());
  // The plug-in runs in real time, which headless frames do not take: wait on the wall clock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!step.isDone() && std::chrono::steady_clock::now() < deadline) {
    world.RunFrames(1);
    (void)update->progress();
    (void)update->GetProgressBytesString();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(step.isDone());
  EXPECT_TRUE(update->isDone());
  EXPECT_FLOAT_EQ(update->progress(), 1.0f);
  EXPECT_EQ(update->GetProgressBytesString(), "4/4 Mb");
  EXPECT_EQ(update->platform(), nullptr);

  // Whatever the main thread saw, each text was one the plug-in really reported.
  std::set<std::string> possible{"..."};
  for (int i = 1; i <= s.progressSteps; ++i) {
    const std::int64_t loaded =
        i == s.progressSteps ? s.totalBytes : s.totalBytes / s.progressSteps * i;
    possible.insert(LoadableObject::BytesToString(static_cast<double>(loaded),
                                                  static_cast<double>(s.totalBytes)));
  }
  const std::string wait = " Please wait, the update is downloading.";
  for (const std::string& call : panels.calls) {
    if (call.rfind("SetMessage(", 0) != 0) continue;
    const std::string text = call.substr(11, call.size() - 12 - wait.size());
    EXPECT_TRUE(possible.count(text)) << call;
  }
}

}  // namespace
}  // namespace Kedo
