// Tagged log lines, their switches, and the caught-exception text.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "foundation/diagnostics/catched_exception.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/log.h"

namespace Kedo {
namespace {

using engine::LogType;

class DiagnosticsTest : public ::testing::Test {
 protected:
  engine::testing::World world;
};

// The scene loader's setting gates ordinary lines only. Errors pass while it is off, and turning
// it on takes effect from the next call.
TEST_F(DiagnosticsTest, SceneLoaderLinesFollowTheSettingButErrorsAlwaysShow) {
  KedoDebugExtensions::Log(KedoDebug::SceneLoader, "quiet");
  KedoDebugExtensions::Error(KedoDebug::SceneLoader, "loud");
  EXPECT_FALSE(world.log.Contains("quiet"));
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Kedo SceneLoader ► loud"));

  KedoSettings::settings().scene_loader_debug = true;
  KedoDebugExtensions::Log(KedoDebug::SceneLoader, "now heard");
  EXPECT_TRUE(world.log.Contains(LogType::Log, "Kedo SceneLoader ► now heard"));
}

// A forced switch overrides the setting in either direction. Turning the menu toggle off clears
// the forced values instead of forcing everything off, so the settings decide again.
TEST_F(DiagnosticsTest, ForcedSwitchesBeatDefaultsAndTheMenuToggleReturnsToDefaults) {
  EXPECT_FALSE(KedoDebugExtensions::IsEnabled(KedoDebug::Audio));
  KedoDebugExtensions::SetEnabled(KedoDebug::Game, false);
  EXPECT_FALSE(KedoDebugExtensions::debugKedoToggle());

  KedoDebugExtensions::SetDebugKedoToggle(true);
  EXPECT_TRUE(KedoDebugExtensions::debugKedoToggle());
  EXPECT_TRUE(KedoDebugExtensions::IsEnabled(KedoDebug::Audio));

  KedoDebugExtensions::SetDebugKedoToggle(false);
  // Mode 0 means nothing is forced: Audio reads as off here, then as on once its setting changes,
  // with the mode left alone.
  EXPECT_EQ(KedoDebugExtensions::debugMode(KedoDebug::Audio), 0);
  EXPECT_FALSE(KedoDebugExtensions::IsEnabled(KedoDebug::Audio));
  KedoSettings::settings().audio_controller_debug = true;
  EXPECT_TRUE(KedoDebugExtensions::IsEnabled(KedoDebug::Audio));
}

// A debug build changes the default for Game and Localization without any forced switch or
// setting, but leaves Analytics off.
TEST_F(DiagnosticsTest, DevelopmentBuildsEnableTheGeneralTags) {
  EXPECT_FALSE(KedoDebugExtensions::IsEnabled(KedoDebug::Game));
  engine::Debug::SetDebugBuild(true);
  EXPECT_TRUE(KedoDebugExtensions::IsEnabled(KedoDebug::Game));
  EXPECT_TRUE(KedoDebugExtensions::IsEnabled(KedoDebug::Localization));
  EXPECT_FALSE(KedoDebugExtensions::IsEnabled(KedoDebug::Analytics));  // an editor preference
}

TEST_F(DiagnosticsTest, EditorTagTextIsColouredAndGameUsesTheSceneName) {
  // Set first, because the colour and bold markup is expected in the editor. Game shows the active
  // scene's name where other tags show their own.
  engine::Application::SetIsEditor(true);
  EXPECT_EQ(KedoDebugExtensions::TagText(KedoDebug::ADS),
            "<color=#0CB307><b>Kedo ADS ► </b></color>");
  EXPECT_EQ(KedoDebugExtensions::TagText(KedoDebug::Game),
            "<color=#02BD8E><b>TestScene ► </b></color>");
}

TEST_F(DiagnosticsTest, CaughtExceptionTextNamesPrefixTypeAndMessageAndEndsItsTrace) {
  try {
    throw engine::InvalidOperationException("lamp is off");
  } catch (const std::exception& e) {
    const CatchedException wrapped("NextFrameCall", e);
    // The exception is caught by its base class, yet the text names the type actually thrown, with
    // dots between namespace and class.
    EXPECT_STREQ(wrapped.what(), "NextFrameCall engine.InvalidOperationException - lamp is off");
    EXPECT_TRUE(wrapped.stackTrace().ends_with("\n^^^"));
    // The closing marker is 4 characters long, a line break and three carets, so a greater size
    // proves that some trace precedes it.
    EXPECT_GT(wrapped.stackTrace().size(), 4u) << "the thrower's trace is kept";
    EXPECT_TRUE(wrapped.e() != nullptr);
  }
  try {
    throw std::runtime_error("plain");
  } catch (...) {
    // The static form takes an exception pointer, so it also works in a catch-all handler where no
    // typed reference exists. It must be called inside the handler, as current_exception is null
    // outside one.
    CatchedException::Log("SafeEvent", std::current_exception());
  }
  EXPECT_TRUE(world.log.Contains(LogType::Exception, "SafeEvent std.runtime_error - plain"));
}

}  // namespace
}  // namespace Kedo
