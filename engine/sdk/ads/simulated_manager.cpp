/*
 * Plays the part of an ad service frame by frame. Tick moves each slot through Idle, Loading and
 * then Ready or Waiting, runs the timers of an open full-screen ad and brings the banner in line
 * with its slot. ShowAd uses up a Ready slot and CloseFullscreen lets that type load again.
 * Settings come as copies taken under the shared mutex, while slots, banner and full-screen state
 * belong to the main thread. Events go out through Deliver with weak pointers, so a handler runs
 * outside the call that raised it and is skipped once the manager is gone.
 */
#include "engine/sdk/ads/simulated_manager.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/sdk/ads/ads_state.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/screen.h"

namespace engine::detail::ads {

namespace {
constexpr const char* kIntervalError = "Interval between impressions Ad has not yet passed.";
constexpr const char* kNotReady = "Ad are not ready to show.";
constexpr const char* kAlreadyShown = "Another ad is already displayed.";
constexpr const char* kNoFill = "No Fill";
constexpr const char* kLastPageNetwork = "LastPageAd";

// Returns a copy, so callers read several settings from one consistent state and hold no lock
// while they work. Don't call it with Mutex() held, since it locks the mutex itself.
AdsSimulation Sim() {
  std::lock_guard lock(Mutex());
  return Simulation();
}

std::string Log(const std::string& text) { return "[" + Sim().shortName + "] " + text; }

// Fires `event` later, outside the call that caused it; the manager may be gone by then.
template <class Member, class... Args>
void Later(const std::shared_ptr<SimulatedManager>& self, Member member, Args... args) {
  // The arguments are captured by value because the caller's locals are gone by the time the event
  // runs.
  Deliver([weak = std::weak_ptr<SimulatedManager>(self), member, args...] {
    if (auto manager = weak.lock()) ((*manager).*member).Invoke(args...);
  });
}
}  // namespace

// --- banner view ---------------------------------------------------------------------------

bool SimulatedBannerView::isReady() const {
  return owner_.slot(AdType::Banner).state == SimulatedManager::LoadState::Ready;
}

Rect SimulatedBannerView::rectInPixels() const {
  // Sizes are in units of 1/160 inch: at 320 dpi the scale is 2, so a 320 x 50 banner covers 640 x
  // 100 pixels. An unknown dpi of 0 falls back to one pixel per unit.
  const float scale = Screen::dpi() > 0 ? Screen::dpi() / 160.0f : 1.0f;
  const float w = size_.width * scale;
  const float h = size_.height * scale;
  const Rect safe = Screen::safeArea();
  // The centred place is the default for positions not named in the switch. With a safe area 1080
  // wide and a banner of 640, x is 220 from its left edge.
  float x = safe.x + (safe.width - w) / 2;
  switch (position_) {
    case AdPosition::TopLeft:
    case AdPosition::BottomLeft:
      x = safe.x;
      break;
    case AdPosition::TopRight:
    case AdPosition::BottomRight:
      x = safe.x + safe.width - w;
      break;
    default:
      break;
  }
  const bool top = position_ == AdPosition::TopCenter || position_ == AdPosition::TopLeft ||
                   position_ == AdPosition::TopRight;
  // The origin is at the bottom left, so a top banner is placed by its lower edge, one banner
  // height below the top of the safe area.
  const float y = top ? safe.y + safe.height - h : safe.y;
  return {x, y, w, h};
}

void SimulatedBannerView::SetActive(bool active) {
  active_ = active;
  // Stepping at once shows or hides the banner within this call instead of on the next Tick.
  owner_.StepBanner(Now());
}

void SimulatedBannerView::SetPosition(AdPosition position) {
  if (position == AdPosition::Undefined) return;  // the view keeps its place
  position_ = position;
  // A banner already on screen is redrawn in its new place under the same network. This bypasses
  // BannerImpression, so a move alone adds no impression or revenue.
  if (shown_) owner_.views_.ShowBanner(rectInPixels(), network_);
  owner_.StepBanner(Now());
}

// --- manager -------------------------------------------------------------------------------

SimulatedManager::SimulatedManager(AdFlags enabled, bool testAdMode) : testAdMode_(testAdMode) {
  // The slots are indexed by the numeric value of AdType, so a new type needs room in slots_ as
  // well as a place in this list and the one in Tick.
  for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
    slot(type).enabled = (enabled & FlagOf(type)) != AdFlags::None;
}

SimulatedManager::~SimulatedManager() { views_.Destroy(); }

bool SimulatedManager::IsEnabledAdType(AdType type) const { return slot(type).enabled; }

bool SimulatedManager::InsideInterval() const {
  std::lock_guard lock(Mutex());
  const SdkSettings& s = Settings();
  // An interval of 0 or less turns the rule off. With an interval of 30 and a last time of 100,
  // 120 is still inside and 130 is not.
  return s.interstitialInterval > 0 && Now() - s.lastInterstitialTime < s.interstitialInterval;
}

bool SimulatedManager::IsReadyAd(AdType type) const {
  if (!slot(type).enabled || slot(type).state != LoadState::Ready) return false;
  // Under the other refusal mode a loaded interstitial counts as ready even inside the interval,
  // and ShowAd then refuses it with the interval error.
  if (type == AdType::Interstitial && InsideInterval() &&
      Sim().intervalRefusal == IntervalRefusal::NotReady)
    return false;
  return true;
}

void SimulatedManager::SetEnableAd(AdType type, bool enabled) {
  Slot& s = slot(type);
  s.enabled = enabled;
  if (!enabled) {
    // Disabling throws a loaded ad away. After enabling again the slot starts from Idle and waits
    // the full load delay.
    s.state = LoadState::Idle;
    if (type == AdType::Banner && banner_) StepBanner(Now());
  }
}

BannerView* SimulatedManager::GetAdView(AdSize size) {
  // The first call fixes the size, and later calls get the same view whatever size they pass. The
  // manager keeps ownership, and since banner_ is never reset, delivered banner events can use it
  // without a null check.
  if (!banner_)
    banner_ =
        std::make_unique<SimulatedBannerView>(*this, size.isEmpty() ? AdSize::Banner() : size);
  return banner_.get();
}

void SimulatedManager::ShowMediationDebugger() {
  Debug::Log(Log("Mediation debugger: " + std::to_string(Sim().networks.size()) + " networks"));
}

void SimulatedManager::ValidateIntegration() { Debug::Log(Log("Integration is valid")); }

void SimulatedManager::EnsureViews() {
  // The callbacks hold a plain `this`, which is why the destructor destroys the views. The
  // full-screen type is read at the moment of the click, so one set of callbacks serves whichever
  // ad is open.
  views_.Ensure({[this] { Clicked(AdType::Banner); }, [this] { Clicked(fullscreen_.type); },
                 [this] {
                   if (fullscreen_.closeShown) CloseFullscreen();
                 }});
}

void SimulatedManager::Tick() {
  EnsureViews();
  const double now = Now();
  // Loads are stepped before the banner, so a banner that becomes Ready here is shown by
  // StepBanner in the same frame.
  for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) StepLoad(type, now);
  if (fullscreen_.active) {
    const AdsSimulation sim = Sim();
    const double shown = now - fullscreen_.openedAt;
    // The completed flag makes the reward event fire once per showing. The reward and the close
    // button have separate timers: with a length of 10 and a close delay of 5, closing at 6 ends
    // the ad without a reward event.
    if (fullscreen_.type == AdType::Rewarded && !fullscreen_.completed &&
        shown >= sim.rewardedLengthSeconds) {
      fullscreen_.completed = true;
      Later(shared_from_this(), &SimulatedManager::OnRewardedAdCompleted);
    }
    const double closeAfter = fullscreen_.type == AdType::Rewarded
                                  ? std::max(sim.closeButtonDelaySeconds, 0.0)
                                  : sim.closeButtonDelaySeconds;
    if (!fullscreen_.closeShown && shown >= closeAfter) {
      fullscreen_.closeShown = true;
      views_.ShowCloseButton();
    }
  }
  StepBanner(now);
}

// Makes at most one change of state per call. With a load delay of 2, a slot found Idle at 10
// finishes on the first Tick at or after 12; after a failure it sits in Waiting until the retry
// time and then goes through the load delay again.
void SimulatedManager::StepLoad(AdType type, double now) {
  Slot& s = slot(type);
  if (!s.enabled) return;
  if (fullscreen_.active && fullscreen_.type == type) return;  // reloads after closing
  switch (s.state) {
    case LoadState::Idle:
      s.state = LoadState::Loading;
      s.due = now + Sim().loadDelaySeconds;
      break;
    case LoadState::Waiting:
      if (now >= s.due) {
        s.state = LoadState::Loading;
        s.due = now + Sim().loadDelaySeconds;
      }
      break;
    case LoadState::Loading:
      if (now >= s.due) FinishLoad(type, now);
      break;
    case LoadState::Ready:
      break;
  }
}

void SimulatedManager::FinishLoad(AdType type, double now) {
  const AdsSimulation sim = Sim();
  Slot& s = slot(type);
  std::string error = sim.loadFailure;
  // A configured failure skips the draw of networks and the house ad altogether.
  if (error.empty()) {
    // Here -2 means nothing found yet, -1 the house ad and 0 or more an index into the networks.
    s.network = -2;
    for (size_t i = 0; i < sim.networks.size() && s.network == -2; ++i) {
      // Networks are asked in list order with a fresh draw for each, and the first fill wins. With
      // two networks at fill 0.5, the first gets about half of the loads, the second a quarter,
      // and a quarter stay unfilled.
      if (Random::value() < sim.networks[i].fill) s.network = static_cast<int>(i);
    }
    // The house ad steps in for full-screen types only, outside test mode, and needs a headline.
    // Otherwise an unfilled load ends in "No Fill".
    const bool houseAd = type != AdType::Banner && !testAdMode_ &&
                         !AdsSettings::lastPageAdContent().headline.empty();
    if (s.network == -2 && houseAd) s.network = -1;
    if (s.network == -2) error = kNoFill;
  }
  if (!error.empty()) {
    s.state = LoadState::Waiting;
    s.due = now + sim.retryDelaySeconds;
    Debug::Log(Log(EnumName(type) + " failed to load: " + error));
    if (type == AdType::Banner && banner_)
      Deliver([weak = weak_from_this(), error] {
        if (auto m = weak.lock()) m->banner_->OnFailedToLoad.Invoke(AdError{error});
      });
    Later(shared_from_this(), &SimulatedManager::OnAdFailedToLoad, type, AdError{error});
    return;
  }
  s.state = LoadState::Ready;
  Debug::Log(Log(EnumName(type) + " loaded"));
  if (type == AdType::Banner && banner_)
    Deliver([weak = weak_from_this()] {
      if (auto m = weak.lock()) m->banner_->OnLoaded.Invoke();
    });
  Later(shared_from_this(), &SimulatedManager::OnAdLoaded, type);
}

// Adds the impression to the lifetime figures as well as describing it, so it must run exactly
// once per ad shown.
AdImpression SimulatedManager::MakeImpression(AdType type, int network) {
  AdImpression data;
  data.type = type;
  const AdsSimulation sim = Sim();
  // The index was chosen at load time and is checked against the current list, which may have
  // become shorter. An index outside it, such as -1, is reported as the house ad.
  if (network >= 0 && network < static_cast<int>(sim.networks.size())) {
    const AdNetworkSimulation& n = sim.networks[network];
    data.network = n.name;
    // Test mode reports no revenue, but the impression still goes through AddImpression below.
    data.revenue = testAdMode_ ? 0.0 : n.revenue;
    if (!n.creative.empty()) {
      char id[32];
      // The number is padded to four digits, so creative "abc" with 42 gives "abc-0042". A long
      // creative name is cut to fit the buffer, 31 characters in all.
      std::snprintf(id, sizeof id, "%s-%04d", n.creative.c_str(), Random::Range(0, 10000));
      data.creativeIdentifier = id;
    }
  } else {
    data.network = kLastPageNetwork;
  }
  const LifetimeFigures totals = AddImpression(data.revenue);
  data.lifetimeRevenue = totals.revenue;
  data.depth = totals.depth;
  return data;
}

void SimulatedManager::FailShow(AdType type, const std::string& error) {
  Debug::Log(Log("Show " + EnumName(type) + " failed: " + error));
  if (type == AdType::Rewarded)
    Later(shared_from_this(), &SimulatedManager::OnRewardedAdFailedToShow, AdError{error});
  else
    Later(shared_from_this(), &SimulatedManager::OnInterstitialAdFailedToShow, AdError{error});
}

// The order of the checks decides which error is reported: an open ad comes first, then the
// configured failure, the interval and last the slot's own state. A refused show leaves the slot
// as it was, so a loaded ad stays loaded.
void SimulatedManager::ShowAd(AdType type) {
  if (type == AdType::Banner) return;
  const AdsSimulation sim = Sim();
  if (fullscreen_.active) return FailShow(type, kAlreadyShown);
  if (!sim.showFailure.empty()) return FailShow(type, sim.showFailure);
  if (type == AdType::Interstitial && InsideInterval())
    return FailShow(type,
                    sim.intervalRefusal == IntervalRefusal::NotReady ? kNotReady : kIntervalError);
  Slot& s = slot(type);
  if (!s.enabled || s.state != LoadState::Ready) return FailShow(type, kNotReady);

  const AdImpression impression = MakeImpression(type, s.network);
  // The loaded ad is used up here. StepLoad leaves this slot alone while the ad is open, so the
  // next load begins after closing.
  s.state = LoadState::Idle;
  fullscreen_ = {true, type, Now(), false, false, s.network == -1, impression.network};
  EnsureViews();
  if (fullscreen_.lastPage) {
    const LastPageAdContent page = AdsSettings::lastPageAdContent();
    views_.ShowFullscreen(page.headline, page.adText, true, page.imageURL, page.iconURL);
  } else {
    views_.ShowFullscreen(EnumName(type) + " ad", impression.network, false);
  }
  if (fullscreen_.closeShown) views_.ShowCloseButton();
  Debug::Log(Log("Show " + EnumName(type) + " from " + impression.network));
  SendPause(true);
  if (type == AdType::Rewarded)
    Later(shared_from_this(), &SimulatedManager::OnRewardedAdOpening, impression);
  else
    Later(shared_from_this(), &SimulatedManager::OnInterstitialAdOpening, impression);
}

void SimulatedManager::CloseFullscreen() {
  if (!fullscreen_.active) return;
  const AdType type = fullscreen_.type;
  // The type is saved before the state is cleared. Clearing first also makes a second close return
  // at the guard above, so the close event and the resume aren't sent twice.
  fullscreen_ = {};
  views_.HideFullscreen();
  // The interval is restarted at the close, so time spent looking at the ad doesn't count towards
  // it.
  if (type == AdType::Interstitial) AdsSettings::RestartInterstitialInterval();
  Debug::Log(Log(EnumName(type) + " closed"));
  SendPause(false);
  if (type == AdType::Rewarded)
    Later(shared_from_this(), &SimulatedManager::OnRewardedAdClosed);
  else
    Later(shared_from_this(), &SimulatedManager::OnInterstitialAdClosed);
}

void SimulatedManager::OnAppReturned() {
  // A resume posted by SendPause uses up one count and stops here. Without this, closing an ad
  // would look like a return to the app and could open the next interstitial.
  if (ownResumes_ > 0) {
    --ownResumes_;
    return;
  }
  if (!autoShowOnReturn_ || fullscreen_.active || !IsReadyAd(AdType::Interstitial)) return;
  Debug::Log(Log("Return to the app: show Interstitial"));
  ShowAd(AdType::Interstitial);
}

void SimulatedManager::SendPause(bool paused) {
  if (!Sim().sendPauseNotification) return;
  // Counted before the post, so OnAppReturned finds the count raised whenever the notification
  // arrives. Pauses aren't counted, as only resumes are filtered.
  if (!paused) ++ownResumes_;
  if (Engine* engine = Engine::Current()) engine->PostApplicationPause(paused);
}

// Compares what should be drawn with what is drawn: a newly wanted banner is shown and counted, an
// unwanted one is hidden, and one that stays is refreshed when due. Calling it again at the same
// moment with nothing changed does nothing unless a refresh is due.
void SimulatedManager::StepBanner(double now) {
  if (!banner_) return;
  const bool wanted = banner_->active_ && slot(AdType::Banner).enabled &&
                      slot(AdType::Banner).state == LoadState::Ready;
  if (wanted && !banner_->shown_) {
    banner_->shown_ = true;
    BannerImpression(now);
  } else if (!wanted && banner_->shown_) {
    banner_->shown_ = false;
    views_.HideBanner();
  } else if (wanted && Sim().bannerRefreshSeconds > 0 && now >= banner_->nextRefresh_) {
    // A refresh: the next network's banner takes the place of the last.
    Slot& s = slot(AdType::Banner);
    const AdsSimulation sim = Sim();
    // If no network fills, s.network keeps its value, so the same network's banner is counted as a
    // new impression.
    for (size_t i = 0; i < sim.networks.size(); ++i) {
      if (Random::value() < sim.networks[i].fill) {
        s.network = static_cast<int>(i);
        break;
      }
    }
    BannerImpression(now);
  }
}

void SimulatedManager::BannerImpression(double now) {
  // The next refresh is timed from this impression: shown at 100 with a refresh of 30, it is due
  // at 130. A banner hidden and shown again starts a new period.
  banner_->nextRefresh_ = now + Sim().bannerRefreshSeconds;
  const AdImpression impression = MakeImpression(AdType::Banner, slot(AdType::Banner).network);
  EnsureViews();
  banner_->network_ = impression.network;
  views_.ShowBanner(banner_->rectInPixels(), impression.network);
  Deliver([weak = weak_from_this(), impression] {
    if (auto m = weak.lock()) m->banner_->OnImpression.Invoke(impression);
  });
}

void SimulatedManager::Clicked(AdType type) {
  Debug::Log(Log(EnumName(type) + " clicked; the simulated ad opens nothing"));
  if (type == AdType::Banner && banner_)
    Deliver([weak = weak_from_this()] {
      if (auto m = weak.lock()) m->banner_->OnClicked.Invoke();
    });
  Later(shared_from_this(), &SimulatedManager::OnAdClicked, type);
}

// Returns true when an ad took the tap. An open full-screen ad takes taps anywhere on the screen,
// so nothing reaches the banner or the game beneath it; a tap on the close button's area before
// the button appears counts as a click.
bool SimulatedManager::TapAt(Vector2 p) {
  if (fullscreen_.active) {
    const Rect c = views_.closeButtonRect();
    if (fullscreen_.closeShown && p.x >= c.x && p.x <= c.x + c.width && p.y >= c.y &&
        p.y <= c.y + c.height) {
      CloseFullscreen();
    } else {
      Clicked(fullscreen_.type);
    }
    return true;
  }
  if (banner_ && banner_->shown_) {
    const Rect r = banner_->rectInPixels();
    if (p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height) {
      Clicked(AdType::Banner);
      return true;
    }
  }
  return false;
}

}  // namespace engine::detail::ads
