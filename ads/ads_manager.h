// The one door to the ad-mediation service: makes and configures its manager a few seconds
// after start, owns the banner view, shows interstitial and rewarded ads after a fixed set of
// checks, turns the service's callbacks into the program's events and remembers which network
// served the last ad of each type. Whether the banner is on screen is the banner lifecycle's
// decision (ads/banner/); this class only hands it the view.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/scheduling/safe_event.h"
#include "foundation/shared/ads_interop.h"
#include "platform/ads.h"

namespace Kedo::Ads {

class BaseBannerLifecycle;
using BannerPosition = engine::AdPosition;

class AdsManager {
 public:
  static constexpr const char* lastNetworkPrefs = "LastActiveNetwork";
  using Callback = engine::Delegate<void()>;

  // Start-up (after the first scene): the ADS tag follows the service's debug mode, and the
  // manager is made at once in the editor, else 5 s later on scaled time, across scenes.
  static void AwakeManager();
  static void CreateManager();

  // The service's manager and banner view; null until made.
  static engine::MediationManager* current();
  static engine::BannerView* bannerView();
  static engine::AdSize bannerSize();
  // The banner lifecycle: a SmallBannerAdLifecycle made at first use, until one replaces it.
  static BaseBannerLifecycle* bannerLifecycle();
  static void SetBannerLifecycle(std::unique_ptr<BaseBannerLifecycle> lifecycle);
  [[deprecated(
      "Please stop use any methods from AdsManager.smallBannerLifecycle. Instead, use similar "
      "methods from the AdsManager.")]] static BaseBannerLifecycle*
  smallBannerLifecycle();

  static bool IsAdsEnabled();
  static bool IsAdsEnabled(AdTypeFlags types);
  static bool IsAdsProcessing(engine::AdType type);
  static bool IsAdReady(engine::AdType type);
  static std::string GetInfoLastActiveAd(engine::AdType type);
  static bool GetBannerVisible();
  static engine::AdSize GetAdSize();
  static BannerPosition GetAdPos();
  static engine::Vector2 GetBannerSizeInPX();

  static void HideSmallBanner();
  static void ShowSmallBanner();
  static void ShowSmallBanner(BannerPosition ad_pos);
  static void SetBannerPosition(BannerPosition position);
  static void RefreshSmallBannerForCurrentScene();

  static bool IsDisplayedInterstitial();
  static bool IsDisplayedRewardedVideo();
  // False when none could be shown; the closing event still follows on the next frame.
  static bool ShowInterstitial();
  static bool ShowRewardedVideoAd();
  static void ShowRewardedAd(Callback success, Callback fail);
  static void ResetLastInterstitialTime();

  // Interstitial and rewarded only; true also when a full-screen ad is up already.
  static bool ShowInternal(engine::AdType type);

  [[deprecated("Migrated to use ShowInterstitial() and ShowRewardedAd() instead.")]] static bool
  Show(engine::AdType type);
  [[deprecated(
      "You do not need to check the readiness of your ad before displaying it. Use return flag "
      "from show method or listen OnInterstitialClosed event to handle errors of "
      "impression.")]] static bool
  IsInterstitialReady();
  [[deprecated(
      "You do not need to check the readiness of your ad before displaying it. Use return flag "
      "from show method or listen OnRewardedClosed event to handle errors of "
      "impression.")]] static bool
  IsRewardedReady();
  [[deprecated("Use ShowRewardedAd(success, fail) instead.")]] static bool TryShowRewardedVideoAd(
      Callback successful, Callback fail, bool successOnDisabled, bool not_used);
  [[deprecated(
      "All rewarded impressions can use Interstitial Ad. So you can use default rewarded show "
      "methods instead.")]] static bool
  ShowRewardedElseInterAd(Callback successful, Callback fail, bool successOnDisabled);
  [[deprecated("Use new separated API SetBannerPosition() instead!")]] static void
  RefreshSmallBanner(BannerPosition ad_pos, engine::AdSize ad_size);
  [[deprecated("Not supported for current version.")]] static bool IsInterDelayPassed();
  [[deprecated("Not supported for current version.")]] static float GetInterDelayLeft();
  [[deprecated("Not supported for current version.")]] static void SetInterDelayDone();
  [[deprecated(
      "Ignore delay between Interstitial Ads are not supported for current version. Please use "
      "ShowInterstitial without ignore_delay instead")]] static bool
  ShowInterstitial(bool ignore_delay);
  [[deprecated(
      "Ignore delay between Rewarded Ads are not supported for current version. Please use "
      "ShowRewarded without ignore_delay instead")]] static bool
  ShowRewardedVideoAd(bool ignore_delay);

  static SafeEvent<void(bool)>& OnAdsEnabled();
  static SafeEvent<void(AdTypeFlags)>& OnEnabledAdsChanged() {
    return AdsInterop::OnEnabledAdsChanged();
  }
  static SafeEvent<void()>& OnBannerShown();
  static SafeEvent<void()>& OnBannerHidden();
  static SafeEvent<void()>& OnInterstitialShown();
  static SafeEvent<void()>& OnInterstitialClosed();
  static SafeEvent<void()>& OnRewardedShown();
  static SafeEvent<void()>& OnRewardedClosed();
  static SafeEvent<void()>& OnRewardedComplete();

  // For the banner lifecycle: shows (and raises OnBannerShown) or hides the view.
  static void SetBannerActiveInternal(bool active);

  // The house's sound toggle writes the listener volume directly; it calls this too, so that
  // ads follow it (see the architecture notes).
  static void OnGameSoundSwitched(bool soundOn) { AdsInterop::SetMuteSounds(!soundOn); }
};

}  // namespace Kedo::Ads
