// Ad mediation: a stand-in for an ad-mediation SDK that loads and shows banner, interstitial and
// rewarded ads from several simulated ad networks.
//
//   engine::MediationManagerBuilder builder;
//   builder.WithEnabledAdTypes(engine::AdFlags::Everything);
//   std::shared_ptr<engine::MediationManager> manager = builder.Initialize();  // may throw
//   manager->OnInterstitialAdClosed += &Closed;
//   if (manager->IsReadyAd(engine::AdType::Interstitial))
//   manager->ShowAd(engine::AdType::Interstitial);
//
// The service lives only on a mobile platform (Application::isMobilePlatform(), --platform
// android): elsewhere Initialize throws NotSupportedException("not supported"). Ads load after
// a delay and fill by each network's fill rate (the engine's seeded random); a failed load is
// retried. Every callback arrives after the call that caused it returned: on the main thread in
// a later frame when AdsSettings::SetCallbacksOnMainThread(true), else from the SDK's worker.
// All timers run on the unscaled engine clock, so headless runs are frame-exact.
//
// The views (banner, full-screen ads, the last-page house ad) are drawn by the SDK above every
// canvas of the game. Tests and the service config's "ads" section set the simulation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/objects/component.h"
#include "platform/objects/enum_names.h"

namespace engine {

// Single ad types, as the SDK numbers them.
enum class AdType : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };
// Sets of ad types.
enum class AdFlags : std::int32_t {
  None = 0,
  Banner = 1,
  Interstitial = 2,
  Rewarded = 4,
  Everything = 7
};
constexpr AdFlags operator&(AdFlags a, AdFlags b) {
  return static_cast<AdFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr AdFlags operator|(AdFlags a, AdFlags b) {
  return static_cast<AdFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr AdFlags FlagOf(AdType type) {
  return static_cast<AdFlags>(1 << static_cast<std::int32_t>(type));
}

// Where the banner sits on the screen.
enum class AdPosition : std::int32_t {
  TopCenter = 0,
  TopLeft = 1,
  TopRight = 2,
  BottomCenter = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Undefined = 7
};

enum class ConsentStatus : std::int32_t { Undefined = 0, Accepted = 1, Denied = 2 };
enum class Audience : std::int32_t { Mixed = 0, Children = 1, NotChildren = 2 };

// A banner size in density-independent points (the standard banner is 320 x 50).
struct AdSize {
  int width = 0;
  int height = 0;
  static constexpr AdSize Banner() { return {320, 50}; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

// What one shown ad earned; the lifetime figures are kept across runs.
struct AdImpression {
  AdType type = AdType::Banner;
  std::string network;
  std::string creativeIdentifier;  // empty when the network gave none
  double revenue = 0.0;            // this impression, in USD
  double lifetimeRevenue = 0.0;    // every impression of the installation, in USD
  int depth = 0;                   // impressions of the installation, this one included
};

// Why an ad did not load or show.
struct AdError {
  std::string message;
};

// The house ad the SDK shows when no network has an ad ("last page").
struct LastPageAdContent {
  std::string headline;
  std::string adText;
  std::string destinationURL;
  std::string imageURL;
  std::string iconURL;
};

// The SDK's global settings.
class AdsSettings {
 public:
  // Starts the minimum time between interstitials again from now.
  static void RestartInterstitialInterval();
  static void SetCallbacksOnMainThread(bool mainThread);
  static bool callbacksOnMainThread();
  static void SetAnalyticsCollection(bool enabled);
  static bool analyticsCollection();
  static void SetAllowInterstitialAdsWhenVideoCostAreLower(bool allow);
  static bool allowInterstitialAdsWhenVideoCostAreLower();
  static void SetUserConsent(ConsentStatus consent);
  static ConsentStatus userConsent();
  // While on, ads play no sound.
  static void SetMuteAdSounds(bool mute);
  static bool muteAdSounds();
  static void SetDebugMode(bool debug);
  static bool debugMode();
  // Minimum seconds between interstitials (0: none).
  static void SetInterstitialInterval(int seconds);
  static int interstitialInterval();
  static int bannerRefreshInterval();
  static Audience taggedAudience();
  static std::string version();
  // The SDK's short name in texts ("Nap").
  static std::string shortName();
  static void SetLastPageAdContent(const LastPageAdContent& content);
  static LastPageAdContent lastPageAdContent();
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  // An ad has loaded into the view.
  virtual bool isReady() const = 0;
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;
  // Its rectangle on the screen in pixels (origin bottom left).
  virtual Rect rectInPixels() const = 0;
  virtual bool isActive() const = 0;
  virtual void SetActive(bool active) = 0;
  virtual void SetPosition(AdPosition position) = 0;

  Event<const AdImpression&> OnImpression;  // at activation and at every refresh while shown
  Event<const AdError&> OnFailed;
  Event<> OnLoaded;
  Event<const AdError&> OnFailedToLoad;
  Event<> OnClicked;
};

class MediationManager {
 public:
  virtual ~MediationManager() = default;
  virtual bool IsEnabledAdType(AdType type) const = 0;
  virtual bool IsReadyAd(AdType type) const = 0;
  // Shows an interstitial or rewarded ad: opening, then closed or failed, arrive as events.
  virtual void ShowAd(AdType type) = 0;
  virtual void SetEnableAd(AdType type, bool enabled) = 0;
  // The manager's one banner view (made at the first call; later sizes are ignored).
  virtual BannerView* GetAdView(AdSize size) = 0;
  // Shows an interstitial when the app returns from the background.
  virtual void SetAutoShowAdOnReturn(bool enabled) = 0;
  virtual bool isAutoShowAdOnReturn() const = 0;
  // Test ads only (no revenue, no house ad).
  virtual bool isTestAdMode() const = 0;
  // The SDK's own pages; here they log what they would show.
  virtual void ShowMediationDebugger() = 0;
  virtual void ValidateIntegration() = 0;

  Event<const AdImpression&> OnInterstitialAdOpening;
  Event<const AdImpression&> OnRewardedAdOpening;
  Event<const AdError&> OnInterstitialAdFailedToShow;
  Event<> OnInterstitialAdClosed;
  Event<const AdError&> OnRewardedAdFailedToShow;
  Event<> OnRewardedAdCompleted;
  Event<> OnRewardedAdClosed;
  Event<AdType> OnAdLoaded;
  Event<AdType, const AdError&> OnAdFailedToLoad;
  Event<AdType> OnAdClicked;
};

// What the manager is initialised with.
struct AdsInitSettings {
  AdSize bannerSize;  // empty: no banner is made automatically
};

class MediationManagerBuilder {
 public:
  MediationManagerBuilder();
  // The formats the app's configuration allows.
  static AdFlags defaultAllowedFormats();
  // How many managers the configuration defines.
  static int managersCount();

  AdsInitSettings& initSettings() { return init_; }
  MediationManagerBuilder& WithEnabledAdTypes(AdFlags types);
  MediationManagerBuilder& WithMediationExtras(const std::string& key, const std::string& value);
  const std::vector<std::pair<std::string, std::string>>& mediationExtras() const {
    return extras_;
  }
  // Makes the manager; throws NotSupportedException("not supported") off a mobile platform.
  std::shared_ptr<MediationManager> Initialize();

 private:
  AdsInitSettings init_;
  AdFlags types_;
  std::vector<std::pair<std::string, std::string>> extras_;
};

// The SDK's own banner component for scenes that place a banner themselves; while one is in a
// scene the app leaves its banner alone.
class BannerAdObject : public Behaviour {};

// The simulation behind the SDK: set by the service config's "ads" section and by tests.
struct AdNetworkSimulation {
  std::string name;
  double fill = 1.0;     // chance that a load fills, 0..1
  double revenue = 0.0;  // USD per impression
  std::string creative;  // creative id prefix; empty: the network reports none
};
enum class IntervalRefusal {
  NotReady,   // inside the interval the interstitial reports not ready
  ShowError,  // it reports ready, and showing fails with the interval error
};
struct AdsSimulation {
  std::vector<AdNetworkSimulation> networks{{"Moonbeam", 1.0, 0.002, "mb"},
                                            {"Owlnet", 0.6, 0.001, ""}};
  double loadDelaySeconds = 1.0;
  double retryDelaySeconds = 5.0;
  std::string loadFailure;  // non-empty: every load fails with this text
  std::string showFailure;  // non-empty: every show fails with this text
  std::string initFailure;  // non-empty: Initialize throws an Exception with this text
  double closeButtonDelaySeconds = 3.0;
  double rewardedLengthSeconds = 5.0;
  int interstitialIntervalSeconds = 30;
  IntervalRefusal intervalRefusal = IntervalRefusal::NotReady;
  int bannerRefreshSeconds = 30;
  bool sendPauseNotification = false;  // the app pauses while a full-screen ad is up
  bool debugMode = false;
  bool testAdMode = false;
  Audience audience = Audience::Children;
  ConsentStatus consent = ConsentStatus::Undefined;
  std::string version = "4.2.0";
  std::string shortName = "Nap";
  AdFlags allowedFormats = AdFlags::Everything;
  int managersCount = 1;
  AdSize initBannerSize = AdSize::Banner();
  // Placeholders of our own; a real integration puts its keys here.
  std::string appKey = "nightlight-app-key";
  std::string bannerUnit = "nightlight-banner";
  std::string interstitialUnit = "nightlight-interstitial";
  std::string rewardedUnit = "nightlight-rewarded";
};

class AdsSimulator {
 public:
  static void Set(const AdsSimulation& simulation);
  static AdsSimulation current();
  // The live manager (null when none was made); for tests and the developer tools.
  static std::shared_ptr<MediationManager> manager();
  // A tap on the close button or the banner, as the player would make it: the screen point in
  // pixels. Returns whether a view of the SDK took it.
  static bool Tap(Vector2 screenPoint);
  // What is on screen now.
  static bool isFullscreenShown();
  static bool isCloseButtonShown();
  static bool isLastPageShown();
  static Rect closeButtonRect();
};

}  // namespace engine

NL_ENUM_NAMES(engine::AdType, Banner, Interstitial, Rewarded);
NL_ENUM_NAMES(engine::AdPosition, TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft,
              BottomRight, Undefined);
NL_ENUM_NAMES(engine::ConsentStatus, Undefined, Accepted, Denied);
NL_ENUM_NAMES(engine::Audience, Mixed, Children, NotChildren);
