// The service config: sections reach the stand-ins, bad files and bad values are logged and
// change nothing, and every section stays readable for other modules.
#include "engine/sdk/service_config.h"

#include <gtest/gtest.h>

#include "engine/android/app_update_plugin.h"
#include "engine/android/java_class_registry.h"
#include "engine/android/review_plugin.h"
#include "engine/testing/world.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "platform/video.h"

namespace engine {
namespace {

using detail::ServiceConfig;

// Feeds JSON to ServiceConfig and reads the effect back through the services' own getters. Failure
// has two levels: text that is not a complete JSON object makes the load return false and applies
// nothing, while a bad value inside a good object is warned about and skipped, and the load still
// returns true. The second argument of LoadText is the name that shows up in log messages and in
// loadedPath(). The tests work in a fresh testing::World because they expect defaults that other
// tests change.
TEST(ServiceConfigTest, SectionsSetTheStandIns) {
  testing::World world;
  ASSERT_TRUE(ServiceConfig::LoadText(R"({
    "application": {"internetReachability": "none"},
    "device": {"systemLanguage": "Ukrainian", "qualityLevel": 1},
    "analytics": {"limitUserTracking": true},
    "android": {
      "failures": {"com.veroruvuziv.nativevibration.Vibration": "classMissing"},
      "review": {"fails": true, "delaySeconds": 2},
      "appUpdate": {"updateAvailable": true, "totalBytes": 1234, "progressSteps": 2}
    },
    "screen": {"width": 2340, "height": 1080, "safeAreaInsets": {"left": 132, "bottom": 63}},
    "remoteConfig": {"values": {"isUsedNitification": false}}
  })",
                                      "test"));
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::Ukrainian);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(Analytics::limitUserTracking());
  // The config writes the class name with dots, while the registry is asked with slashes; both
  // forms have to reach the same entry.
  EXPECT_EQ(detail::JavaClassRegistry::failure("com/veroruvuziv/nativevibration/Vibration"),
            detail::PluginFailure::ClassMissing);
  EXPECT_TRUE(detail::ReviewPlugin::fails());
  EXPECT_DOUBLE_EQ(detail::ReviewPlugin::delaySeconds(), 2.0);
  const auto update = detail::AppUpdatePlugin::settings();
  EXPECT_TRUE(update.updateAvailable);
  EXPECT_EQ(update.totalBytes, 1234);
  EXPECT_EQ(update.progressSteps, 2);
  EXPECT_EQ(Screen::width(), 2340);
  EXPECT_EQ(Screen::height(), 1080);
  // The left and bottom insets become the rectangle's origin, so y counts from the bottom edge;
  // the size is 2340 - 132 = 2208 by 1080 - 63 = 1017.
  EXPECT_EQ(Screen::safeArea(), Rect(132, 63, 2208, 1017));
  Screen::SetSize(1080, 2340);  // turned: the insets stay at their edges
  // The same insets on the turned screen give 1080 - 132 = 948 by 2340 - 63 = 2277.
  EXPECT_EQ(Screen::safeArea(), Rect(132, 63, 948, 2277));
  // A section without a reader of its own is kept for whoever asks.
  EXPECT_EQ(ServiceConfig::Section("remoteConfig")["values"]["isUsedNitification"], false);
  // Asking for a section that was not in the config gives null and does not throw.
  EXPECT_TRUE(ServiceConfig::Section("missing").is_null());
  EXPECT_EQ(ServiceConfig::loadedPath(), "test");
}

TEST(ServiceConfigTest, BadFilesApplyNothing) {
  // Empty text, a cut-off object, valid JSON that is not an object, and an object lacking its
  // final brace. The last one holds a whole application section, so it shows that nothing is
  // applied before the full text has parsed.
  const char* files[] = {"", "{", "[1, 2]", "\"text\"",
                         "{\"application\": {\"internetReachability\": \"none\"}"};
  for (const char* text : files) {
    // A new world for each text keeps the error logged for one from satisfying the check for the
    // next.
    testing::World world;
    EXPECT_FALSE(ServiceConfig::LoadText(text, "bad.json")) << text;
    EXPECT_TRUE(world.log.Contains(LogType::Error, "Service config bad.json")) << text;
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    // A rejected text must not leave its sections readable either.
    EXPECT_TRUE(ServiceConfig::Section("application").is_null());
  }
  testing::World world;
  EXPECT_FALSE(ServiceConfig::LoadFile(world.MakeTemporaryFolder() + "/missing.json"));
  EXPECT_TRUE(world.log.Contains(LogType::Error, "cannot be read"));
}

TEST(ServiceConfigTest, BadValuesAreWarnedAboutAndSkipped) {
  testing::World world;
  // The load must succeed here: unknown keys, wrong types and unknown names cost only the entry
  // they belong to.
  ASSERT_TRUE(ServiceConfig::LoadText(R"({
    "application": {"internetReachability": "dial-up", "speed": 1},
    "device": {"systemLanguage": "Klingon"},
    "android": {"review": {"fails": "yes"}, "failures": {"a.B": "sometimes"}, "locale": 3},
    "screen": {"width": 0, "safeAreaInsets": {"top": -5, "left": 40}}
  })",
                                      "odd.json"));
  // Warnings name the entry by its dotted path, so the class name a.B adds its own dot to
  // android.failures.a.B.
  for (const char* warning :
       {"application.internetReachability must be", "application has an unknown key \"speed\"",
        "device.systemLanguage \"Klingon\"", "android.review.fails must be true or false",
        "android.failures.a.B must be", "android.locale must be a JSON object",
        "screen.width and .height must be", "screen.safeAreaInsets.top must be"}) {
    EXPECT_TRUE(world.log.Contains(LogType::Warning, warning)) << warning << "\n"
                                                               << world.log.Dump();
  }
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_FALSE(detail::ReviewPlugin::fails());
  // A width of 0 is refused and the screen keeps its earlier size.
  EXPECT_EQ(Screen::width(), 1280);
  // Insets are judged one by one: top -5 is dropped and leaves the height at 720, while left 40
  // narrows the width to 1280 - 40 = 1240.
  EXPECT_EQ(Screen::safeArea(), Rect(40, 0, 1240, 720));  // the good inset applies
}

TEST(ServiceConfigTest, OutOfRangeNumbersAreWarnedAboutAndKeepTheirDefaults) {
  testing::World world;
  // The values are read before the load, so the test compares against whatever the defaults are
  // and need not repeat them.
  const auto update = detail::AppUpdatePlugin::settings();
  const double reviewDelay = detail::ReviewPlugin::delaySeconds();
  const double videoDuration = FullScreenVideo::defaultDuration();
  // Several numbers sit just past a limit, such as 0 for a minimum of 1 and 1001 for a maximum of
  // 1000; others, such as 1e9, lie far outside.
  ASSERT_TRUE(ServiceConfig::LoadText(R"({
    "device": {"qualityLevel": 9},
    "video": {"defaultDuration": 4000},
    "android": {"review": {"delaySeconds": -1},
                "appUpdate": {"totalBytes": 0, "progressSteps": 1001, "delaySeconds": 1e9,
                              "stepSeconds": -0.5}}
  })",
                                      "odd.json"));
  // Some texts stop before the limits, so those limits can change without touching this test.
  for (const char* warning : {"device.qualityLevel must be between 0 and 5; ignored",
                              "video.defaultDuration must be between 0 and 3600; ignored",
                              "android.review.delaySeconds must be between 0 and 3600; ignored",
                              "android.appUpdate.totalBytes must be between 1 and",
                              "android.appUpdate.progressSteps must be between 1 and 1000; ignored",
                              "android.appUpdate.delaySeconds must be between",
                              "android.appUpdate.stepSeconds must be"}) {
    EXPECT_TRUE(world.log.Contains(LogType::Warning, warning)) << warning << "\n"
                                                               << world.log.Dump();
  }
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  EXPECT_DOUBLE_EQ(FullScreenVideo::defaultDuration(), videoDuration);
  EXPECT_DOUBLE_EQ(detail::ReviewPlugin::delaySeconds(), reviewDelay);
  // Each appUpdate field is compared on its own, since all four were given bad values and none may
  // have slipped through.
  const auto after = detail::AppUpdatePlugin::settings();
  EXPECT_EQ(after.totalBytes, update.totalBytes);
  EXPECT_EQ(after.progressSteps, update.progressSteps);
  EXPECT_DOUBLE_EQ(after.delaySeconds, update.delaySeconds);
  EXPECT_DOUBLE_EQ(after.stepSeconds, update.stepSeconds);
}

TEST(ServiceConfigTest, TheDefaultFileLoadsCleanly) {
  testing::World world;
  EXPECT_TRUE(ServiceConfig::LoadFile(ServiceConfig::DefaultPath()));
  // A true result is not enough, because a load with skipped values also returns true; the log has
  // to be free of config warnings as well.
  EXPECT_FALSE(world.log.Contains(LogType::Warning, "Service config")) << world.log.Dump();
}

}  // namespace
}  // namespace engine
