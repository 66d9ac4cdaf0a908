// The SDK's global settings, its callback delivery and the impression totals it keeps.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/main_thread_queue.h"
#include "engine/sdk/ads/ads_state.h"
#include "engine/sdk/remote_config/sdk_worker.h"
#include "platform/application.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace engine {
namespace detail::ads {

namespace {
// Held in one object so that ResetState can restore every default with a single assignment.
struct Shared {
  SdkSettings settings;
  AdsSimulation simulation;
  // Weak, so this state does not keep the manager alive; users must lock() it and expect null.
  std::weak_ptr<SimulatedManager> manager;
};
Shared& State() {
  // Built on first use, so code that runs during static initialization in another source can
  // already call it.
  static Shared shared;
  return shared;
}

std::unique_ptr<SdkWorker>& Worker() {
  static std::unique_ptr<SdkWorker> worker;
  return worker;
}

void ResetState() {
  // The worker finishes what it was handed before the next world starts.
  if (Worker()) {
    // Stopped before the mutex is taken: a callback still on the worker may call AdsSettings,
    // which locks the same mutex, and waiting for it under the lock would hang.
    Worker()->Stop();
    Worker().reset();
  }
  std::lock_guard lock(Mutex());
  State() = Shared();
}
NL_STATIC_RESET(ResetState);

std::string TotalsPath() { return Application::persistentDataPath() + "/ads-sdk-impressions.json"; }
}  // namespace

std::mutex& Mutex() {
  // Not recursive: code that holds it must not call AdsSettings, AdsSimulator or Deliver, which
  // lock it again.
  static std::mutex mutex;
  return mutex;
}
// This accessor and the next two do not lock. The caller holds Mutex() for as long as it uses the
// reference.
SdkSettings& Settings() { return State().settings; }
AdsSimulation& Simulation() { return State().simulation; }
std::weak_ptr<SimulatedManager>& LiveManager() { return State().manager; }

double Now() { return Time::unscaledTimeAsDouble(); }

void Deliver(std::function<void()> callback) {
  bool mainThread;
  {
    // The inner block releases the lock before the callback is handed over.
    std::lock_guard lock(Mutex());
    mainThread = Settings().callbacksOnMainThread;
  }
  if (mainThread) {
    MainThreadQueue::Post(std::move(callback));
    return;
  }
  // The worker is made at the first delivery that needs it, and again after a reset has removed
  // it.
  if (!Worker()) Worker() = std::make_unique<SdkWorker>();
  Worker()->Post([callback = std::move(callback)](bool) { callback(); });
}

// Reads the stored totals, adds one impression and rewrites the file. With 0.5 and depth 3 stored,
// a revenue of 0.25 gives 0.75 and depth 4. Without a file the count starts from zero.
LifetimeFigures AddImpression(double revenue) {
  LifetimeFigures figures;
  const std::string path = TotalsPath();
  try {
    std::ifstream in(path);
    if (in) {
      const nlohmann::json stored = nlohmann::json::parse(in);
      // A missing key gives 0, but a value of the wrong type throws and lands in the catch below.
      figures.revenue = stored.value("lifetimeRevenue", 0.0);
      figures.depth = stored.value("depth", 0);
    }
  } catch (const std::exception&) {
    // Clears both figures, because the revenue may already have been read when the depth throws.
    figures = {};  // a damaged file starts the totals again
  }
  figures.revenue += revenue;
  figures.depth += 1;
  std::error_code ignored;
  // The error_code overload reports failure without throwing. If the file then cannot be opened,
  // the returned figures still include this impression, but it is not stored.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ofstream out(path, std::ios::trunc);
  out << nlohmann::json{{"lifetimeRevenue", figures.revenue}, {"depth", figures.depth}}.dump();
  return figures;
}

}  // namespace detail::ads

using detail::ads::Mutex;
using detail::ads::Settings;
using detail::ads::Simulation;

void AdsSettings::RestartInterstitialInterval() {
  // The clock is read before locking, which keeps the locked part down to the assignment.
  const double now = detail::ads::Now();
  std::lock_guard lock(Mutex());
  Settings().lastInterstitialTime = now;
}
void AdsSettings::SetCallbacksOnMainThread(bool mainThread) {
  std::lock_guard lock(Mutex());
  Settings().callbacksOnMainThread = mainThread;
}
bool AdsSettings::callbacksOnMainThread() {
  std::lock_guard lock(Mutex());
  return Settings().callbacksOnMainThread;
}
void AdsSettings::SetAnalyticsCollection(bool enabled) {
  std::lock_guard lock(Mutex());
  Settings().analyticsCollection = enabled;
}
bool AdsSettings::analyticsCollection() {
  std::lock_guard lock(Mutex());
  return Settings().analyticsCollection;
}
void AdsSettings::SetAllowInterstitialAdsWhenVideoCostAreLower(bool allow) {
  std::lock_guard lock(Mutex());
  Settings().allowInterstitialWhenVideoCheaper = allow;
}
bool AdsSettings::allowInterstitialAdsWhenVideoCostAreLower() {
  std::lock_guard lock(Mutex());
  return Settings().allowInterstitialWhenVideoCheaper;
}
void AdsSettings::SetUserConsent(ConsentStatus consent) {
  std::lock_guard lock(Mutex());
  Settings().consent = consent;
}
ConsentStatus AdsSettings::userConsent() {
  std::lock_guard lock(Mutex());
  return Settings().consent;
}
void AdsSettings::SetMuteAdSounds(bool mute) {
  std::lock_guard lock(Mutex());
  Settings().mute = mute;
}
bool AdsSettings::muteAdSounds() {
  std::lock_guard lock(Mutex());
  return Settings().mute;
}
void AdsSettings::SetDebugMode(bool debug) {
  std::lock_guard lock(Mutex());
  Settings().debugMode = debug;
}
bool AdsSettings::debugMode() {
  std::lock_guard lock(Mutex());
  return Settings().debugMode;
}
void AdsSettings::SetInterstitialInterval(int seconds) {
  std::lock_guard lock(Mutex());
  // A negative interval is stored as 0.
  Settings().interstitialInterval = seconds < 0 ? 0 : seconds;
}
int AdsSettings::interstitialInterval() {
  std::lock_guard lock(Mutex());
  return Settings().interstitialInterval;
}
int AdsSettings::bannerRefreshInterval() {
  // This and the next three getters read the simulation, which AdsSimulator::Set replaces; the
  // other getters read the settings.
  std::lock_guard lock(Mutex());
  return Simulation().bannerRefreshSeconds;
}
Audience AdsSettings::taggedAudience() {
  std::lock_guard lock(Mutex());
  return Simulation().audience;
}
std::string AdsSettings::version() {
  std::lock_guard lock(Mutex());
  return Simulation().version;
}
std::string AdsSettings::shortName() {
  std::lock_guard lock(Mutex());
  return Simulation().shortName;
}
void AdsSettings::SetLastPageAdContent(const LastPageAdContent& content) {
  std::lock_guard lock(Mutex());
  Settings().lastPage = content;
}
LastPageAdContent AdsSettings::lastPageAdContent() {
  std::lock_guard lock(Mutex());
  // Returned by value, so the copy is made while the lock is held and the caller can use it freely
  // afterwards.
  return Settings().lastPage;
}

void AdsSimulator::Set(const AdsSimulation& simulation) {
  std::lock_guard lock(Mutex());
  Simulation() = simulation;
  // These three values exist in both structs. Getters such as debugMode() read the settings, so
  // without the copying a new simulation would not show there. Later setter calls change the
  // settings only, and current() keeps returning the simulation's own values.
  Settings().debugMode = simulation.debugMode;
  Settings().consent = simulation.consent;
  Settings().interstitialInterval = simulation.interstitialIntervalSeconds;
}
AdsSimulation AdsSimulator::current() {
  std::lock_guard lock(Mutex());
  return Simulation();
}

}  // namespace engine
