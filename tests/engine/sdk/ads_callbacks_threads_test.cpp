// Callbacks of the simulated mediation service from its worker: off the main thread, and all
// of them delivered.
#include "platform/ads.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/main_thread.h"

namespace engine {
namespace {

TEST(AdsCallbacksThreadsTest, WithoutTheMainThreadSettingCallbacksComeFromTheWorker) {
  testing::World world;
  Application::SetPlatform(RuntimePlatform::Android);
  AdsSimulation sim;
  sim.networks = {{"Moonbeam", 1.0, 0.0, ""}};
  sim.loadDelaySeconds = 0.1;
  sim.interstitialIntervalSeconds = 0;
  AdsSimulator::Set(sim);
  AdsSettings::SetCallbacksOnMainThread(false);
  auto manager = MediationManagerBuilder().Initialize();

  // Guards the counters and the flag, which the callbacks write off the main thread while the test
  // waits on it.
  std::mutex mutex;
  std::condition_variable done;
  int loaded = 0, opened = 0;
  bool onMain = false;
  manager->OnAdLoaded += [&](AdType) {
    std::lock_guard lock(mutex);
    ++loaded;
    // Once true the flag stays true, so a single callback on the main thread is enough to fail the
    // test.
    onMain |= MainThread::IsCurrent();
    done.notify_all();
  };
  manager->OnInterstitialAdOpening += [&](const AdImpression&) {
    std::lock_guard lock(mutex);
    ++opened;
    onMain |= MainThread::IsCurrent();
    done.notify_all();
  };
  // Takes the world past the load delay of 0.1 s before the wait below begins.
  world.RunFor(0.2);
  {
    std::unique_lock lock(mutex);
    // The condition is checked under the lock before sleeping, so callbacks that came earlier
    // still count; the ten seconds only bound a failing run.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return loaded == 3; }));
  }
  ASSERT_TRUE(manager->IsReadyAd(AdType::Interstitial));
  manager->ShowAd(AdType::Interstitial);
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return opened == 1; }));
  }
  EXPECT_FALSE(onMain);
}

}  // namespace
}  // namespace engine
