// The simulated mediation service's shared state: settings, the live manager, callback delivery
// and the impressions kept across runs. Internal to engine/sdk/ads.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/ads.h"

namespace engine::detail::ads {

class SimulatedManager;

struct SdkSettings {
  bool callbacksOnMainThread = false;
  bool analyticsCollection = false;
  bool allowInterstitialWhenVideoCheaper = false;
  ConsentStatus consent = ConsentStatus::Undefined;
  bool mute = false;
  bool debugMode = false;
  int interstitialInterval = 30;
  double lastInterstitialTime = -1e9;  // unscaled seconds
  LastPageAdContent lastPage;
};

// Guards everything below; never held while a callback runs.
std::mutex& Mutex();
SdkSettings& Settings();
AdsSimulation& Simulation();
std::weak_ptr<SimulatedManager>& LiveManager();

// Runs `callback` after the current call returned: on the main thread in a later frame when the
// settings ask for it, else on the SDK's worker.
void Deliver(std::function<void()> callback);

// The unscaled engine clock.
double Now();

// Counts an impression of `revenue` and returns the installation's totals (kept in a file under
// the persistent data folder, so they survive runs).
struct LifetimeFigures {
  double revenue = 0.0;
  int depth = 0;
};
LifetimeFigures AddImpression(double revenue);

}  // namespace engine::detail::ads
