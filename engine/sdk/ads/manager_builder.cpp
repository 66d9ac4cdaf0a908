// The manager builder and the simulator's hooks for tests and tools.
#include "engine/sdk/ads/ads_state.h"
#include "engine/sdk/ads/simulated_manager.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/log.h"

namespace engine {

using detail::ads::LiveManager;
using detail::ads::Mutex;
using detail::ads::SimulatedManager;
using detail::ads::Simulation;

// The call in the initializer list takes and releases Mutex() on its own before the body locks it,
// so the two locks never nest.
MediationManagerBuilder::MediationManagerBuilder() : types_(defaultAllowedFormats()) {
  std::lock_guard lock(Mutex());
  init_.bannerSize = Simulation().initBannerSize;
}

AdFlags MediationManagerBuilder::defaultAllowedFormats() {
  std::lock_guard lock(Mutex());
  return Simulation().allowedFormats;
}

int MediationManagerBuilder::managersCount() {
  std::lock_guard lock(Mutex());
  return Simulation().managersCount;
}

MediationManagerBuilder& MediationManagerBuilder::WithEnabledAdTypes(AdFlags types) {
  types_ = types;
  return *this;
}

MediationManagerBuilder& MediationManagerBuilder::WithMediationExtras(const std::string& key,
                                                                      const std::string& value) {
  extras_.emplace_back(key, value);
  return *this;
}

// Settings are copied out under short locks, and the manager is built with the mutex free, because
// defaultAllowedFormats() takes the same mutex.
std::shared_ptr<MediationManager> MediationManagerBuilder::Initialize() {
  if (!Application::isMobilePlatform()) throw NotSupportedException("not supported");
  bool testAdMode;
  std::string failure;
  {
    std::lock_guard lock(Mutex());
    testAdMode = Simulation().testAdMode;
    failure = Simulation().initFailure;
  }
  // A configured initFailure is thrown before anything is built, so LiveManager() keeps what it
  // held.
  if (!failure.empty()) throw Exception(failure);
  // The mask lets WithEnabledAdTypes narrow the allowed formats but not widen them: asking for
  // Banner and Rewarded when Banner alone is allowed gives Banner.
  auto manager = std::make_shared<SimulatedManager>(types_ & defaultAllowedFormats(), testAdMode);
  // The views exist before the manager is published below, so a caller that finds it through
  // LiveManager() finds its views too.
  manager->EnsureViews();
  {
    std::lock_guard lock(Mutex());
    // LiveManager() is a weak reference, as the lock() calls below show. The caller owns the
    // manager through the returned pointer, and dropping the last copy ends it.
    LiveManager() = manager;
  }
  Debug::Log("[" + AdsSettings::shortName() + "] Mediation manager initialized with " +
             std::to_string(extras_.size()) + " mediation extras");
  return manager;
}

std::shared_ptr<MediationManager> AdsSimulator::manager() {
  std::lock_guard lock(Mutex());
  return LiveManager().lock();
}

namespace {
// Null before the first Initialize and after the last owner lets go. The hooks below hold the
// returned pointer for the whole call, so the manager can't die halfway, and answer false or an
// empty rectangle without one.
std::shared_ptr<SimulatedManager> Live() {
  std::lock_guard lock(Mutex());
  return LiveManager().lock();
}
}  // namespace

bool AdsSimulator::Tap(Vector2 screenPoint) {
  auto manager = Live();
  return manager && manager->TapAt(screenPoint);
}
bool AdsSimulator::isFullscreenShown() {
  auto manager = Live();
  return manager && manager->isFullscreenShown();
}
bool AdsSimulator::isCloseButtonShown() {
  auto manager = Live();
  return manager && manager->views().closeButtonShown();
}
bool AdsSimulator::isLastPageShown() {
  auto manager = Live();
  return manager && manager->isLastPageShown();
}
Rect AdsSimulator::closeButtonRect() {
  auto manager = Live();
  return manager ? manager->views().closeButtonRect() : Rect{};
}

}  // namespace engine
