// The review flow over the simulated bridge: completing, failing, and a bridge that is missing.
#include "services/rate_me/in_app_review.h"

#include <gtest/gtest.h>

#include "engine/android/review_plugin.h"
#include "engine/testing/world.h"
#include "foundation/settings/const_settings.h"
#include "platform/application.h"
#include "service_ui/warning_panel.h"
#include "tests/services/rate_me/rate_me_test_support.h"

namespace Kedo {
namespace {

using engine::detail::ReviewPlugin;

struct FlowCase {
  const char* name;
  engine::RuntimePlatform platform;
  bool fails;
  bool opensStore;
  bool logsLaunchFailure;
};

TEST(InAppReviewTest, TheFlowEndsWithTheCallbackOnceAndTheStorePageWhenItFails) {
  const FlowCase cases[] = {
      {"completes", engine::RuntimePlatform::Android, false, false, false},
      {"fails", engine::RuntimePlatform::Android, true, true, false},
      {"the desktop: no bridge to call, the store page", engine::RuntimePlatform::LinuxPlayer,
       false, true, false},
      {"an iPhone: the store page, no error", engine::RuntimePlatform::IPhonePlayer, false, true,
       false},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto options = testing::PhoneWorld();
    options.platform = c.platform;
    engine::testing::World world(options);
    ReviewPlugin::Configure(c.fails, 0.0);
    int runs = 0;
    InAppReview::Launch([&runs] { ++runs; });
    EXPECT_TRUE(WarningPanel::IsShown());
    // The bridge answers on real time, on its own thread.
    ASSERT_TRUE(world.RunUntil([&runs] { return runs > 0; }, 30.0));
    world.RunFrames(3);
    EXPECT_EQ(runs, 1);
    // An iPhone that has not yet heard its track id from the store has no page to open.
    EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
    EXPECT_EQ(engine::Application::lastOpenedURL(),
              c.opensStore ? ConstSettings::GetApplicationMarketURL() : "");
    EXPECT_EQ(world.log.Contains("Launch In-App review failed"), c.logsLaunchFailure);
    EXPECT_FALSE(WarningPanel::IsShown());
  }
}

TEST(InAppReviewTest, TheEditorOnlyLogsTheStoreAddress) {
  auto options = testing::PhoneWorld();
  options.editor = true;
  engine::testing::World world(options);
  int runs = 0;
  InAppReview::Launch([&runs] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(world.log.Contains("Open URL: " + ConstSettings::GetApplicationMarketURL()));
  EXPECT_EQ(engine::Application::lastOpenedURL(), "");
  EXPECT_EQ(ReviewPlugin::launchCount(), 0);
}

}  // namespace
}  // namespace Kedo
