// A device world for the ads tests: Android, the transitions fixture, the ADS tag on, and a
// simulated service whose one network always fills after half a second.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "ads/ads_manager.h"
#include "engine/testing/run_until_real.h"
#include "engine/testing/world.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "platform/ads.h"
#include "platform/application.h"

namespace Kedo::Ads::testing {

// The world resets the platform: tests choose Android after making it (CreateLoaded does).
inline engine::testing::WorldOptions DeviceWorld(std::string startScene = "Garden") {
  engine::testing::WorldOptions options;
  options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/transitions";
  options.sceneName = std::move(startScene);
  return options;
}

inline engine::AdsSimulation OneNetwork() {
  engine::AdsSimulation sim;
  sim.networks = {{"Moonbeam", 1.0, 0.01, "mb"}};
  sim.loadDelaySeconds = 0.5;
  sim.closeButtonDelaySeconds = 2.0;
  sim.rewardedLengthSeconds = 4.0;
  sim.interstitialIntervalSeconds = 0;
  return sim;
}

// A device with the ADS tag on, so that every refusal is logged.
inline void OnDevice() {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  KedoDebugExtensions::SetEnabled(KedoDebug::ADS, true);
}

// Makes the manager now and lets every ad type load.
inline void CreateLoaded(engine::testing::World& world,
                         const engine::AdsSimulation& sim = OneNetwork()) {
  OnDevice();
  engine::AdsSimulator::Set(sim);
  AdsManager::CreateManager();
  world.RunFor(sim.loadDelaySeconds + 0.1);
}

}  // namespace Kedo::Ads::testing

namespace Kedo::Ads::testing {

using engine::testing::RunUntilReal;

}  // namespace Kedo::Ads::testing
