// The simulated mediation manager: per ad type a load cycle (delay, fill by network, failure,
// retry), the full-screen show with its close button, the banner view and its refreshes.
// Everything but event delivery runs on the main thread, stepped once a frame by the SDK's
// agent object.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/sdk/ads/ads_views.h"
#include "platform/ads.h"

namespace engine::detail::ads {

class SimulatedManager;

class SimulatedBannerView final : public BannerView {
 public:
  explicit SimulatedBannerView(SimulatedManager& owner, AdSize size) : owner_(owner), size_(size) {}
  bool isReady() const override;
  AdSize size() const override { return size_; }
  AdPosition position() const override { return position_; }
  Rect rectInPixels() const override;
  bool isActive() const override { return active_; }
  void SetActive(bool active) override;
  void SetPosition(AdPosition position) override;

 private:
  friend class SimulatedManager;
  SimulatedManager& owner_;
  AdSize size_;
  AdPosition position_ = AdPosition::BottomCenter;
  bool active_ = false;
  bool shown_ = false;        // drawn and counted (active and loaded)
  double nextRefresh_ = 0.0;  // unscaled seconds of the next impression while shown
  std::string network_;       // whose banner is shown
};

class SimulatedManager final : public MediationManager,
                               public std::enable_shared_from_this<SimulatedManager> {
 public:
  SimulatedManager(AdFlags enabled, bool testAdMode);
  ~SimulatedManager() override;

  bool IsEnabledAdType(AdType type) const override;
  bool IsReadyAd(AdType type) const override;
  void ShowAd(AdType type) override;
  void SetEnableAd(AdType type, bool enabled) override;
  BannerView* GetAdView(AdSize size) override;
  void SetAutoShowAdOnReturn(bool enabled) override { autoShowOnReturn_ = enabled; }
  bool isAutoShowAdOnReturn() const override { return autoShowOnReturn_; }
  bool isTestAdMode() const override { return testAdMode_; }
  void ShowMediationDebugger() override;
  void ValidateIntegration() override;

  // One frame: loads, retries, the full-screen view's timers, the banner's refreshes.
  void Tick();
  // The app came back from the background (not a pause of the SDK's own).
  void OnAppReturned();
  bool TapAt(Vector2 screenPoint);
  const AdViews& views() const { return views_; }
  bool isFullscreenShown() const { return fullscreen_.active; }
  bool isLastPageShown() const { return fullscreen_.active && fullscreen_.lastPage; }
  // Makes the views and their agent (main thread).
  void EnsureViews();

 private:
  friend class SimulatedBannerView;
  enum class LoadState { Idle, Loading, Ready, Waiting };
  struct Slot {
    bool enabled = false;
    LoadState state = LoadState::Idle;
    double due = 0.0;
    int network = -1;  // index into the networks; -1: the last-page house ad
  };
  struct Fullscreen {
    bool active = false;
    AdType type = AdType::Interstitial;
    double openedAt = 0.0;
    bool closeShown = false;
    bool completed = false;
    bool lastPage = false;
    std::string network;
  };

  Slot& slot(AdType type) { return slots_[static_cast<int>(type)]; }
  const Slot& slot(AdType type) const { return slots_[static_cast<int>(type)]; }
  bool InsideInterval() const;
  void StepLoad(AdType type, double now);
  void FinishLoad(AdType type, double now);
  AdImpression MakeImpression(AdType type, int network);
  void FailShow(AdType type, const std::string& error);
  void CloseFullscreen();
  void StepBanner(double now);
  void BannerImpression(double now);
  void Clicked(AdType type);
  void SendPause(bool paused);

  std::array<Slot, 3> slots_;
  bool testAdMode_;
  bool autoShowOnReturn_ = false;
  std::unique_ptr<SimulatedBannerView> banner_;
  Fullscreen fullscreen_;
  AdViews views_;
  int ownResumes_ = 0;  // resume notifications the SDK sent itself, still on their way
};

}  // namespace engine::detail::ads
