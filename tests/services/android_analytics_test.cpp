// Scene changes on Android reach both analytics files: the engine's service (every screen) and
// the SDK (screen views as "screen_view" of class "game.scene", while sampled in).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/testing/world.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/remote_config.h"
#include "platform/scene.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_service_log.h"
#include "tests/services/services_test_support.h"

namespace Kedo {
namespace {

// Runs scene changes on Android through the whole chain and compares the two files written at the
// end. Remote settings have to arrive first, because they switch on the SDK's screen views; only
// then are scenes changed, one of them in game mode 3. Both files must tell the same screens in
// the same order.
TEST(AndroidAnalyticsTest, SceneChangesAreWrittenToBothFiles) {
  engine::testing::World world;
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  const std::string settings = world.MakeTemporaryFolder() + "/settings.json";
  // The key begins with the Cyrillic letter, not the Latin C that looks the same; typed anew with
  // a Latin one it would be a different key.
  std::ofstream(settings) << R"({"СuttingScreenViewEvent":1})";
  engine::RemoteConfigSettings remote;
  remote.settingsSource = settings;
  remote.delaySeconds = 0.0;
  engine::RemoteConfigClient::SetSettings(remote);
  engine::RemoteSettings::ForceUpdate();
  // The settings arrive some frames after the request, so wait for their effect, for 600 frames at
  // most.
  for (int i = 0; i < 600 && !AnalyticsServiceLog::collectScreenView(); ++i) world.RunFrames(1);
  ASSERT_TRUE(AnalyticsServiceLog::collectScreenView());

  // None must leave no trace in either file, so three changes give two screens here.
  for (const char* name : {"MainMenu", "None", "startScreen_Menu"}) {
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(name));
  }
  AnalyticsManager::SetGameMode(3);
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("RateMeScene"));

  const auto sdk = testing::JsonLines(engine::AnalyticsSdk::logPath());
  const auto engineLines = testing::JsonLines(engine::Analytics::logPath());
  std::string sdkScreens, engineScreens;
  for (const auto& line : sdk) {
    if (line["event"] == "screen_view") {
      EXPECT_EQ(line["params"]["screen_class"], "game.scene");
      sdkScreens += line["params"]["screen_name"].get<std::string>() + " ";
    }
  }
  for (const auto& line : engineLines) {
    if (line["event"] == "LogScreen")
      engineScreens += line["values"]["screen"].get<std::string>() + " ";
  }
  EXPECT_EQ(sdkScreens, "MainMenu startScreen_Menu RateMeScene_3 ");
  // The engine's service may have noted screens before the settings came, so its list is compared
  // from MainMenu onwards. The last name carries the game mode as _3.
  EXPECT_EQ(engineScreens.substr(engineScreens.find("MainMenu")),
            "MainMenu startScreen_Menu RateMeScene_3 ");
}

}  // namespace
}  // namespace Kedo
