/*
 * Sets up the ad service once, then passes control both ways: program calls go down to the
 * service, and its callbacks come back as events. One shared state holds the service's manager,
 * the banner view, the banner lifecycle and the subscribers. A full-screen show sets a visible
 * flag kept in AdsInterop, and the closing or failing callback drops it, which keeps two
 * full-screen ads apart. When a show cannot start, the closing callback is queued for the next
 * frame instead. Until CreateManager succeeds, questions about the manager and its view get
 * default answers.
 */
#include "ads/ads_manager.h"

#include <vector>

#include "ads/banner/base_banner_lifecycle.h"
#include "ads/last_page/last_page_ad.h"
#include "ads/revenue/revenue_level_analytics.h"
#include "foundation/bootstrap/awake_static.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/delayed_call_handler.h"
#include "foundation/scheduling/next_frame_call.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/prefs.h"
#include "platform/startup.h"
#include "platform/static_state.h"

namespace Kedo::Ads {

using engine::AdType;

namespace {
constexpr const char* kMetaDataProcessingKey = "MetaAdvertiserDataProcessingOptions";
constexpr const char* kMetaDataProcessingValue = "LDU_1_1000";
constexpr const char* kMetaTrackingKey = "MetaAdvertiserTrackingEnabled";

// bannerView is a plain pointer obtained from the manager and is not deleted here. The two
// once-events hold the callbacks of rewarded shows in progress and are emptied when such a show
// ends; the other events keep their subscribers from ad to ad.
struct ManagerState {
  std::shared_ptr<engine::MediationManager> current;
  engine::BannerView* bannerView = nullptr;
  std::unique_ptr<BaseBannerLifecycle> bannerLifecycle;
  engine::AdSize bannerSize;
  SafeEvent<void(bool)> adsEnabledEvent;
  SafeEvent<void()> bannerShownEvent, bannerHiddenEvent;
  SafeEvent<void()> interstitialShowEvent, interstitialClosedEvent;
  SafeEvent<void()> rewardedShowEvent, rewardedClosedEvent, rewardedCompletedEvent;
  SafeEvent<void()> rewardedSuccessfulOnceEvent, rewardedFailOnceEvent;
};
// Never destroyed at exit: the lifecycle inside unregisters from services whose state may be
// gone by then. Worlds and tests reset it instead.
ManagerState& State() {
  static ManagerState* state = new ManagerState;
  return *state;
}
void ResetState() {
  ManagerState& s = State();
  s.bannerLifecycle.reset();  // before the manager: it may still deactivate the view
  s.current.reset();
  // Clears bannerView along with the manager it came from, and drops the subscribers. The state is
  // assigned in place, so event references handed out earlier still point at live, now empty,
  // events.
  s = ManagerState();
}
NL_STATIC_RESET(ResetState);

void Log(std::string_view message) { KedoDebugExtensions::Log(KedoDebug::ADS, message); }
void Error(std::string_view message) { KedoDebugExtensions::Error(KedoDebug::ADS, message); }
void Warning(std::string_view message) { KedoDebugExtensions::Warning(KedoDebug::ADS, message); }

std::string TypeName(AdType type) { return engine::EnumName(type); }

// Step 5: the network that served the last ad of its type.
void CallbackSaveImpression(const engine::AdImpression& impression) {
  // Network N with creative 42 is stored as N(42), without a creative as N alone.
  // GetInfoLastActiveAd builds the same key from prefix and type name, so the two must change
  // together.
  std::string text = impression.network;
  if (!impression.creativeIdentifier.empty()) text += "(" + impression.creativeIdentifier + ")";
  engine::Prefs::SetString(std::string(AdsManager::lastNetworkPrefs) + TypeName(impression.type),
                           text);
  RevenueLevelAnalytics::Collect(impression);
}

void CallbackBannerImpression(const engine::AdImpression& impression) {
  Log("Callback Banner Ad Shown");
  CallbackSaveImpression(impression);
}

// Only logs: the lifecycle's flags and the banner events are left as they are.
void CallbackBannerFail(const engine::AdError& error) {
  Log("Callback Banner Ad Failed to Show with error: " + error.message);
}

// Runs when the service reports a close, and also on the frame after a ShowInterstitial that could
// not start, so code waiting for the closed event goes on in both cases.
void CallbackInterstitialClosed() {
  Log("Callback Interstitial Ad Closed");
  State().interstitialClosedEvent.Invoke();
  AdsInterop::SetIsFullscreenAdVisible(false);
}

// A failed show ends in the same closed event as a finished one. The flag is dropped before the
// event, so a listener can ask for the next show from inside it.
void CallbackInterstitialFail(const engine::AdError& error) {
  Warning("Interstitial Ad Failed to Show: " + error.message);
  AdsInterop::SetIsFullscreenAdVisible(false);
  State().interstitialClosedEvent.Invoke();
}

// The full-screen flag is left alone, because the closing callback drops it. Clearing the fail
// list here keeps that later callback from reporting a failure for an ad whose reward was earned.
void CallbackRewardCompleted() {
  Log("Callback Rewarded Ad Completed");
  ManagerState& s = State();
  s.rewardedSuccessfulOnceEvent.InvokeAndClear();
  s.rewardedFailOnceEvent.Clear();
  s.rewardedCompletedEvent.Invoke();
}

// Calls the waiting fail callbacks once and discards the success ones, so that neither list is
// carried over into the next rewarded show.
void CallbackRewardFail(const engine::AdError& error) {
  Warning("Rewarded Ad Failed to Show: " + error.message);
  ManagerState& s = State();
  AdsInterop::SetIsFullscreenAdVisible(false);
  s.rewardedFailOnceEvent.InvokeAndClear();
  s.rewardedSuccessfulOnceEvent.Clear();
  s.rewardedClosedEvent.Invoke();
}

// A close without an earlier completion counts as a failure, since the fail list is then still
// filled. The interstitial interval restarts too, also when this runs as the queued answer to a
// show that could not start.
void CallbackRewardClosed() {
  Log("Callback Rewarded Ad Closed");
  ManagerState& s = State();
  engine::AdsSettings::RestartInterstitialInterval();
  s.rewardedFailOnceEvent.InvokeAndClear();  // empty when the reward was completed
  s.rewardedSuccessfulOnceEvent.Clear();
  s.rewardedClosedEvent.Invoke();
  AdsInterop::SetIsFullscreenAdVisible(false);
}

// An ad the service opens by itself (on the app's return) sets the full-screen flag too.
void CallbackOpening(const engine::AdImpression& impression) {
  if (!AdsInterop::isFullscreenAdVisible()) AdsInterop::SetIsFullscreenAdVisible(true);
  CallbackSaveImpression(impression);
}

// Turns the program's flags into one switch per ad type. The event carries AllowAdditionalAd, not
// these flags, and is not raised while there is no manager.
void CallEnabledAdsChanged(AdTypeFlags flags) {
  Log("Call Enabled Ads Changed to " + engine::EnumName(flags));
  engine::MediationManager* manager = AdsManager::current();
  if (!manager) return;
  manager->SetEnableAd(AdType::Banner, (flags & AdTypeFlags::Small) != AdTypeFlags::None);
  manager->SetEnableAd(AdType::Interstitial,
                       (flags & AdTypeFlags::Interstitial) != AdTypeFlags::None);
  manager->SetEnableAd(AdType::Rewarded, (flags & AdTypeFlags::Rewarded) != AdTypeFlags::None);
  State().adsEnabledEvent.Invoke(AdsInterop::AllowAdditionalAd());
}

void CallMuteSoundsChanged(bool mute) {
  Log(std::string("Call Mute Sounds Changed to ") + (mute ? "True" : "False"));
  engine::AdsSettings::SetMuteAdSounds(mute);
}

// Both enums are converted by number, so their low three bits must agree. The mask drops higher
// program flags: 13 & 7 gives 5.
engine::AdFlags ToSdk(AdTypeFlags flags) {
  return static_cast<engine::AdFlags>(static_cast<int32_t>(flags) & 7);
}
AdTypeFlags FromSdk(engine::AdFlags flags) {
  return static_cast<AdTypeFlags>(static_cast<int32_t>(flags));
}

// Only the skip signal is swallowed; any other exception leaves the initializer.
void StaticAwakeManager() {
  try {
    AdsManager::AwakeManager();
  } catch (const AwakeStatic::SkipAwakeStatic&) {
  }
}
NL_RUNTIME_INITIALIZE(engine::StartupPhase::AfterSceneLoad, StaticAwakeManager);
}  // namespace

void AdsManager::AwakeManager() {
  AwakeStatic::Done(typeid(AdsManager));
  // Set before the manager is made, so that messages from CreateManager already follow the
  // service's debug mode.
  KedoDebugExtensions::SetEnabled(KedoDebug::ADS, engine::AdsSettings::debugMode());
  if (engine::Application::isEditor()) {
    CreateManager();
  } else {
    DelayedCallHandler::DelayedCallScaled(&AdsManager::CreateManager, 5.0f, true);
  }
}

// Once a manager exists, a further call returns at the guard. A failed Initialize leaves current
// null and no handlers attached, so a later call can try again from the start. The last step makes
// the lifecycle apply what was asked for before the view existed.
void AdsManager::CreateManager() {
  ManagerState& s = State();
  if (s.current) return;
  // 1.
  engine::AdsSettings::RestartInterstitialInterval();
  engine::AdsSettings::SetCallbacksOnMainThread(true);
  engine::AdsSettings::SetAnalyticsCollection(true);
  engine::AdsSettings::SetAllowInterstitialAdsWhenVideoCostAreLower(true);
  engine::AdsSettings::SetUserConsent(engine::ConsentStatus::Denied);
  // 2.
  engine::MediationManagerBuilder builder;
  // The configured size moves from the builder into the state, and the view is requested with it
  // in step 5. A second attempt keeps the size saved by the first; the standard banner is used
  // when neither has one.
  if (s.bannerSize.isEmpty()) s.bannerSize = builder.initSettings().bannerSize;
  builder.initSettings().bannerSize = {};
  if (s.bannerSize.isEmpty()) s.bannerSize = engine::AdSize::Banner();
  // 3.
  const engine::AdFlags allowed = engine::MediationManagerBuilder::defaultAllowedFormats();
  // The program chooses among the formats the service allows, and its answer is masked with them
  // again below: a choice of 7 with 5 allowed enables 5.
  const AdTypeFlags f = AdsInterop::InitAndGetAd(FromSdk(allowed), AdTypeFlags::None);
  std::shared_ptr<engine::MediationManager> manager;
  try {
    // The tracking extra becomes "1" for an accepted consent and "0" for every other status.
    const bool accepted = engine::AdsSettings::userConsent() == engine::ConsentStatus::Accepted;
    manager = builder.WithEnabledAdTypes(ToSdk(f) & allowed)
                  .WithMediationExtras(kMetaDataProcessingKey, kMetaDataProcessingValue)
                  .WithMediationExtras(kMetaTrackingKey, accepted ? "1" : "0")
                  .Initialize();
  } catch (const engine::NotSupportedException& e) {
    // Expected on every desktop run: a warning, so that runs which treat an error line as a
    // fault (the monkey) stay clean.
    Warning(e.what());
    return;
  } catch (const std::exception& e) {
    KedoDebugExtensions::Exception(KedoDebug::ADS, "Initialization", e);
    return;
  }
  // 4.
  s.current = manager;
  // Attached only after current is set, because CallEnabledAdsChanged does nothing without a
  // manager.
  AdsInterop::OnEnabledAdsChanged() += &CallEnabledAdsChanged;
  AdsInterop::OnMuteSoundsChanged() += &CallMuteSoundsChanged;
  // The event tells of later changes only, so the present mute state is copied once here.
  engine::AdsSettings::SetMuteAdSounds(AdsInterop::muteSounds());
  // 5.
  s.bannerView = manager->GetAdView(s.bannerSize);
  // Attached before the lifecycle can activate the view in step 10, so the first impression is
  // recorded as well.
  s.bannerView->OnImpression += &CallbackBannerImpression;
  s.bannerView->OnFailed += &CallbackBannerFail;
  // 6.
  manager->OnInterstitialAdOpening += &CallbackOpening;
  manager->OnRewardedAdOpening += &CallbackOpening;
  manager->OnInterstitialAdFailedToShow += &CallbackInterstitialFail;
  manager->OnInterstitialAdClosed += &CallbackInterstitialClosed;
  manager->OnRewardedAdFailedToShow += &CallbackRewardFail;
  manager->OnRewardedAdCompleted += &CallbackRewardCompleted;
  manager->OnRewardedAdClosed += &CallbackRewardClosed;
  // 7.
  manager->SetAutoShowAdOnReturn(true);
  // 8.
  RevenueLevelAnalytics::Init();
  // 9.
  if (f != AdTypeFlags::None && !manager->isTestAdMode()) LastPageAd::Init();
  // 10.
  bannerLifecycle()->RestoreImpression();
}

engine::MediationManager* AdsManager::current() { return State().current.get(); }
engine::BannerView* AdsManager::bannerView() { return State().bannerView; }
engine::AdSize AdsManager::bannerSize() { return State().bannerSize; }

// Not null on return. The object stays owned by the state and dies at the next SetBannerLifecycle
// or reset, so ask again rather than keep the pointer.
BaseBannerLifecycle* AdsManager::bannerLifecycle() {
  ManagerState& s = State();
  if (!s.bannerLifecycle) s.bannerLifecycle = std::make_unique<SmallBannerAdLifecycle>(nullptr);
  return s.bannerLifecycle.get();
}

// The new lifecycle is installed before the old one is destroyed, so anything that asks for the
// lifecycle during that destruction gets the new one. To carry over the old one's state, construct
// the new one from it before calling this. Passing null brings back the default at the next use.
void AdsManager::SetBannerLifecycle(std::unique_ptr<BaseBannerLifecycle> lifecycle) {
  std::unique_ptr<BaseBannerLifecycle> old = std::move(State().bannerLifecycle);
  State().bannerLifecycle = std::move(lifecycle);
  old.reset();
}

BaseBannerLifecycle* AdsManager::smallBannerLifecycle() { return bannerLifecycle(); }

bool AdsManager::IsAdsEnabled() { return AdsInterop::AllowAdditionalAd(); }
// True only if all the given types are enabled: with 5 enabled, asking for 3 leaves 1 and gives
// false. Asking for None gives true.
bool AdsManager::IsAdsEnabled(AdTypeFlags types) {
  return (AdsInterop::enabledAds() & types) == types;
}
bool AdsManager::IsAdsProcessing(AdType type) {
  return current() && current()->IsEnabledAdType(type);
}
// The banner's readiness comes from the view, that of the other types from the manager; both are
// false until made.
bool AdsManager::IsAdReady(AdType type) {
  if (type == AdType::Banner) return bannerView() && bannerView()->isReady();
  return current() && current()->IsReadyAd(type);
}
std::string AdsManager::GetInfoLastActiveAd(AdType type) {
  return engine::Prefs::GetString(std::string(lastNetworkPrefs) + TypeName(type), "");
}
// This is the lifecycle's own flag, not the state of the view, and it already holds its new value
// when the shown or hidden event is raised.
bool AdsManager::GetBannerVisible() { return bannerLifecycle()->visibleNow; }
engine::AdSize AdsManager::GetAdSize() {
  return bannerView() ? bannerView()->size() : engine::AdSize::Banner();
}
BannerPosition AdsManager::GetAdPos() {
  return bannerView() ? bannerView()->position() : BannerPosition::BottomCenter;
}
engine::Vector2 AdsManager::GetBannerSizeInPX() {
  if (!current() || !bannerView()) return {0, 0};
  const engine::Rect r = bannerView()->rectInPixels();
  return {r.width, r.height};
}

void AdsManager::HideSmallBanner() { bannerLifecycle()->Hide(); }
void AdsManager::ShowSmallBanner() { bannerLifecycle()->Show(); }
// Position first, so that the banner comes up in its new place instead of jumping there.
void AdsManager::ShowSmallBanner(BannerPosition ad_pos) {
  bannerLifecycle()->SetPositionInternal(ad_pos);
  bannerLifecycle()->Show();
}
void AdsManager::SetBannerPosition(BannerPosition position) {
  bannerLifecycle()->SetPositionInternal(position);
}
void AdsManager::RefreshSmallBannerForCurrentScene() {
  bannerLifecycle()->RefreshForCurrentScene();
}

// One flag serves both kinds of ad, so each of these is true also while the other kind is up.
bool AdsManager::IsDisplayedInterstitial() { return AdsInterop::isFullscreenAdVisible(); }
bool AdsManager::IsDisplayedRewardedVideo() { return AdsInterop::isFullscreenAdVisible(); }

// The closing call waits for the next frame so that the caller has the return value before
// listeners run. Nothing is queued when an ad is already up: its own close raises the event.
bool AdsManager::ShowInterstitial() {
  if (ShowInternal(AdType::Interstitial)) return true;
  NextFrameCall::AddOneTimeCall(&CallbackInterstitialClosed);
  return false;
}

bool AdsManager::ShowRewardedVideoAd() {
  if (ShowInternal(AdType::Rewarded)) return true;
  NextFrameCall::AddOneTimeCall(&CallbackRewardClosed);
  return false;
}

void AdsManager::ShowRewardedAd(Callback success, Callback fail) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  TryShowRewardedVideoAd(std::move(success), std::move(fail), false, false);
#pragma GCC diagnostic pop
}

void AdsManager::ResetLastInterstitialTime() { engine::AdsSettings::RestartInterstitialInterval(); }

// With an ad already up the answer is true, because false would make the callers queue a closing
// callback, and that would drop the flag under the visible ad.
bool AdsManager::ShowInternal(AdType type) {
  if (type != AdType::Interstitial && type != AdType::Rewarded) return false;
  const std::string name = TypeName(type);
  if (AdsInterop::isFullscreenAdVisible()) {
    Error("Show " + name + " failed: Fullscreen Ad already visible");
    return true;
  }
  engine::MediationManager* manager = current();
  if (!manager) {
    Error("Show " + name + " failed: Ads Manager bridge not created");
    return false;
  }
  if (manager->IsReadyAd(type)) {
    // The flag and the event come before ShowAd. Set afterwards, the flag would stay up if the
    // service reported a failure during the call.
    AdsInterop::SetIsFullscreenAdVisible(true);
    if (type == AdType::Rewarded)
      State().rewardedShowEvent.Invoke();
    else
      State().interstitialShowEvent.Invoke();
    Log("Call Show " + name);
    manager->ShowAd(type);
    return true;
  }
  Log("Show " + name + " failed. Ad not ready.");
  return false;
}

// For a banner, true means that the wish was passed on, not that the banner is on screen.
bool AdsManager::Show(AdType type) {
  if (type == AdType::Banner) {
    ShowSmallBanner();
    return true;
  }
  return ShowInternal(type);
}

bool AdsManager::IsInterstitialReady() { return IsAdReady(AdType::Interstitial); }
bool AdsManager::IsRewardedReady() { return IsAdReady(AdType::Rewarded); }

// The callbacks are kept until the ad completes, fails or closes; each of these calls one list and
// empties both. Neither bool is read.
bool AdsManager::TryShowRewardedVideoAd(Callback successful, Callback fail,
                                        bool /*successOnDisabled*/, bool /*not_used*/) {
  ManagerState& s = State();
  if (AdsInterop::isFullscreenAdVisible()) {
    Warning("Rewarded video ad already displayed, subscribed to current shown.");
  } else if (!ShowInternal(AdType::Rewarded)) {
    // Only the fail callback is stored, since no reward can follow; the queued closing callback
    // calls it on the next frame.
    s.rewardedFailOnceEvent += fail;
    NextFrameCall::AddOneTimeCall(&CallbackRewardClosed);
    return false;
  }
  s.rewardedSuccessfulOnceEvent += successful;
  s.rewardedFailOnceEvent += fail;
  return true;
}

// Takes the rewarded path alone and does not read its last argument.
bool AdsManager::ShowRewardedElseInterAd(Callback successful, Callback fail,
                                         bool /*successOnDisabled*/) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  return TryShowRewardedVideoAd(std::move(successful), std::move(fail), false, false);
#pragma GCC diagnostic pop
}

// The size is not used: the view keeps the one it was requested with in CreateManager.
void AdsManager::RefreshSmallBanner(BannerPosition ad_pos, engine::AdSize /*ad_size*/) {
  SetBannerPosition(ad_pos);
}
// Fixed answers: the interval between interstitials is kept in the service's settings, not here.
bool AdsManager::IsInterDelayPassed() { return true; }
float AdsManager::GetInterDelayLeft() { return 0.0f; }
void AdsManager::SetInterDelayDone() {}
bool AdsManager::ShowInterstitial(bool /*ignore_delay*/) { return ShowInterstitial(); }
bool AdsManager::ShowRewardedVideoAd(bool /*ignore_delay*/) { return ShowRewardedVideoAd(); }

SafeEvent<void(bool)>& AdsManager::OnAdsEnabled() { return State().adsEnabledEvent; }
SafeEvent<void()>& AdsManager::OnBannerShown() { return State().bannerShownEvent; }
SafeEvent<void()>& AdsManager::OnBannerHidden() { return State().bannerHiddenEvent; }
SafeEvent<void()>& AdsManager::OnInterstitialShown() { return State().interstitialShowEvent; }
SafeEvent<void()>& AdsManager::OnInterstitialClosed() { return State().interstitialClosedEvent; }
SafeEvent<void()>& AdsManager::OnRewardedShown() { return State().rewardedShowEvent; }
SafeEvent<void()>& AdsManager::OnRewardedClosed() { return State().rewardedClosedEvent; }
SafeEvent<void()>& AdsManager::OnRewardedComplete() { return State().rewardedCompletedEvent; }

// Asking for an active banner without a view counts as hidden. Repeats are not filtered, as
// HideInternal calls this each time, so listeners must accept several hidden events in a row.
void AdsManager::SetBannerActiveInternal(bool active) {
  engine::BannerView* view = bannerView();
  if (active && view) {
    State().bannerShownEvent.Invoke();
    view->SetActive(true);
  } else {
    State().bannerHiddenEvent.Invoke();
    if (view) view->SetActive(false);
  }
}

}  // namespace Kedo::Ads
