/*
 * Registers four entries with the developer menu and builds an ads page whose controls call the
 * ads manager directly. Opening creates the single page object, lays its rows from the top down,
 * sets the interstitial interval to zero and then subscribes to the service's events. Those events
 * arrive in free functions that find the page through `instance` and write to the texts of the
 * matching format; with no page open they do nothing. Closing restores the interval and removes
 * the subscriptions before the page is freed, so that order matters.
 */
#include "ads/hidden_menu/hidden_menu_ads_extension.h"

#include <memory>

#include "ads/ads_manager.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "foundation/scheduling/delayed_call_handler.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace Kedo::Ads {

using engine::AdPosition;
using engine::AdType;

// Non-null only while a page is open. It points at the object owned by Page(), so the two are
// cleared together, this pointer first.
HiddenMenuAdsExtension* HiddenMenuAdsExtension::instance = nullptr;

namespace {
// The open page; the menu's objects die with its window, the page lives until the menu closes.
std::unique_ptr<HiddenMenuAdsExtension>& Page() {
  static std::unique_ptr<HiddenMenuAdsExtension> page;
  return page;
}
NL_STATIC_RESET([] {
  HiddenMenuAdsExtension::instance = nullptr;
  Page().reset();
});

const engine::Color kLastNetworkColor(190 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f);

std::string TypeName(AdType type) { return engine::EnumName(type); }

// Undefined and the top places all count as "not bottom" here.
bool IsBottom(AdPosition position) {
  return position == AdPosition::BottomCenter || position == AdPosition::BottomLeft ||
         position == AdPosition::BottomRight;
}

// The same horizontal place on the other edge.
AdPosition OtherEdge(AdPosition position) {
  // Undefined has no opposite edge, so it gets a definite place instead of going through the
  // arithmetic below.
  if (position == AdPosition::Undefined) return AdPosition::BottomCenter;
  // Relies on the six places being numbered 0 to 5 with the two edges three apart in the same
  // left-to-right order. Adding 3 modulo 6 then swaps the edge and a second call swaps it back: 1
  // becomes 4, and 4 becomes 7 % 6 = 1. Reordering the enum would break this.
  return static_cast<AdPosition>((static_cast<int>(position) + 3) % 6);
}

// Null when no page is open, so each caller has to test the result before using it.
HiddenMenuAdsExtension::AdFormat* FormatOf(AdType type) {
  HiddenMenuAdsExtension* page = HiddenMenuAdsExtension::instance;
  return page ? &page->Format(type) : nullptr;
}

void SetStatus(AdType type, const std::string& text) {
  if (auto* format = FormatOf(type)) format->SetStatus(text);
}

// ---- The service's callbacks, as free functions so that they compare and unsubscribe ----
void OnLoaded(AdType type) { SetStatus(type, "Ready"); }
void OnFailedToLoad(AdType type, const engine::AdError& error) {
  SetStatus(type, "Failed: " + error.message);
}
void OnClicked(AdType type) { SetStatus(type, "Clicked"); }
void OnInterstitialShown(const engine::AdImpression&) {
  SetStatus(AdType::Interstitial, "Visible");
}
void OnInterstitialShowFailed(const engine::AdError& error) {
  SetStatus(AdType::Interstitial, "Show failed: " + error.message);
}
void OnInterstitialClosed() {
  SetStatus(AdType::Interstitial, "Completed");
  if (auto* format = FormatOf(AdType::Interstitial)) format->RefreshLastNetwork();
}
void OnRewardedShown(const engine::AdImpression&) {
  // Cleared on every opening, so that a completion from an earlier ad cannot make this one look
  // rewarded.
  if (auto* format = FormatOf(AdType::Rewarded)) format->completeCalled = false;
  SetStatus(AdType::Rewarded, "Visible");
}
void OnRewardedShowFailed(const engine::AdError& error) {
  SetStatus(AdType::Rewarded, "Show failed: " + error.message);
}
void OnRewardedCompleted() {
  // Remembered until the close event, which picks its final text from this flag.
  if (auto* format = FormatOf(AdType::Rewarded)) format->completeCalled = true;
  SetStatus(AdType::Rewarded, "Completed");
}
// Completion followed by closing ends as "Reward received"; closing with no completion since the
// opening ends as "Reward failed". The flag is then cleared for the next ad.
void OnRewardedClosed() {
  auto* format = FormatOf(AdType::Rewarded);
  if (!format) return;
  format->SetStatus(format->completeCalled ? "Reward received" : "Reward failed");
  format->completeCalled = false;
  format->RefreshLastNetwork();
}
void OnBannerLoaded() { SetStatus(AdType::Banner, "Ready"); }
void OnBannerFailedToLoad(const engine::AdError& error) {
  SetStatus(AdType::Banner, "Failed: " + error.message);
}
void OnBannerImpression(const engine::AdImpression&) {
  SetStatus(AdType::Banner, "Visible");
  if (auto* format = FormatOf(AdType::Banner)) format->RefreshLastNetwork();
}
void OnBannerShowFailed(const engine::AdError& error) {
  SetStatus(AdType::Banner, "Show failed: " + error.message);
}
void OnBannerClicked() { SetStatus(AdType::Banner, "Clicked"); }

// The three place buttons choose only the horizontal part; the edge comes from the bottom/top
// toggle. With no page or no toggle, the bottom place is used.
void PlaceBanner(AdPosition bottom, AdPosition top) {
  HiddenMenuAdsExtension* page = HiddenMenuAdsExtension::instance;
  const bool down = !page || !page->bannerDownToggle || page->bannerDownToggle->isOn();
  AdsManager::SetBannerPosition(down ? bottom : top);
}

engine::Text* AddStatusText(engine::RectTransform* row) {
  engine::RectTransform* rect = nullptr;
  CanvasConstructor::AddObject("Status", row, rect);
  // The anchors run from 0 to 1 on both axes with a zero rectangle, so the text fills its cell in
  // the row.
  engine::Text* text = CanvasConstructor::AddText(rect, engine::Vector4(0, 0, 1, 1),
                                                  engine::Rect(0, 0, 0, 0), 0.5f, 0.5f);
  text->SetColor(engine::Color::white());
  return text;
}

// ---- The menu's entries ----
void AddDebugModeToggleEntry(engine::RectTransform* row) {
  HiddenMenuAdsExtension::AddDebugModeToggle(row);
}
void AddAdsInfoEntry(std::string& text) { HiddenMenuAdsExtension::AddAdsInfo(text); }
float OnCreateMenuEntry(engine::RectTransform* parent, float contentHeight) {
  return HiddenMenuAdsExtension::OnCreateMenu(parent, contentHeight);
}
void OnClosedMenuEntry() { HiddenMenuAdsExtension::OnClosedMenu(); }
}  // namespace

HIDDEN_MENU_EXTENSION(Kedo::Ads::HiddenMenuAdsExtension, AddDebugModeToggleEntry,
                      HiddenMenuExtension::Utility, 0);
HIDDEN_MENU_EXTENSION(Kedo::Ads::HiddenMenuAdsExtension, AddAdsInfoEntry,
                      HiddenMenuExtension::BuildInfo, 100);
HIDDEN_MENU_EXTENSION(Kedo::Ads::HiddenMenuAdsExtension, OnCreateMenuEntry,
                      HiddenMenuExtension::GUIBlock, -100);
HIDDEN_MENU_EXTENSION(Kedo::Ads::HiddenMenuAdsExtension, OnClosedMenuEntry,
                      HiddenMenuExtension::OnClosed, 0);

// The status text follows every event, while the readiness text reacts only to the exact word
// "Ready". After "Ready" and then "Clicked", the first shows "Clicked" and the second still shows
// "Ready". Changing that word in a callback would therefore stop the readiness text from updating.
void HiddenMenuAdsExtension::AdFormat::SetStatus(const std::string& text) {
  if (adStatus) adStatus->SetText(text);
  if (adReadyInfo && text == "Ready") adReadyInfo->SetText("Ready");
}

void HiddenMenuAdsExtension::AdFormat::RefreshLastNetwork() {
  // The field is unset until CreateFormatScope has built this format's rows.
  if (!lastAdNetwork) return;
  const std::string name = TypeName(type);
  const std::string last = AdsManager::GetInfoLastActiveAd(type);
  lastAdNetwork->SetText(last.empty() ? "Last " + name + " information not found"
                                      : "Last " + name + ": " + last);
}

HiddenMenuAdsExtension::HiddenMenuAdsExtension(engine::RectTransform* content)
    : CanvasConstructor("AdsPage", content), contentRect(content) {
  // Each slot's index is the numeric value of its ad type, and Format() indexes with the same
  // cast. The ad types must therefore stay numbered 0 to 2; a further one would need a larger
  // array.
  for (std::size_t i = 0; i < adFormats.size(); ++i) adFormats[i].type = static_cast<AdType>(i);
}

void HiddenMenuAdsExtension::AddDebugModeToggle(engine::RectTransform* row) {
  // One switch drives two things together: the ADS channel of the debug log and the service's own
  // debug mode. Its starting state is read from the service.
  AddToggle(row, "Debug Ads", engine::AdsSettings::debugMode(), [](ChangeToggle&, bool on) {
    KedoDebugExtensions::SetEnabled(KedoDebug::ADS, on);
    engine::AdsSettings::SetDebugMode(on);
  });
}

void HiddenMenuAdsExtension::AddAdsInfo(std::string& text) {
  using engine::AdsSettings;
  // Appends one line of fields separated by "|", with the values in bold markup, and leaves what
  // is already in `text` untouched.
  text += AdsSettings::shortName() + ": <b>" + AdsSettings::version() + "</b>|Audience:<b>" +
          engine::EnumName(AdsSettings::taggedAudience()) + "</b>|Inter delay:<b>" +
          std::to_string(AdsSettings::interstitialInterval()) + "</b>|Banner refresh:<b>" +
          std::to_string(AdsSettings::bannerRefreshInterval()) + "</b>|Consent:<b>" +
          engine::EnumName(AdsSettings::userConsent()) + "</b>\n";
}

float HiddenMenuAdsExtension::OnCreateMenu(engine::RectTransform* parent, float contentHeight) {
  // Closing first also puts the saved interstitial interval back. Without it, the zero set by the
  // earlier page would be read below as the original value and restored at the end.
  OnClosedMenu();  // a page left open by a window that never closed
  Page() = std::make_unique<HiddenMenuAdsExtension>(parent);
  HiddenMenuAdsExtension& page = *Page();
  // Set before any control is built, because the callbacks reach the page through this pointer.
  instance = &page;
  // Kept so that Unsubscribe can tell whether the manager it subscribed to is still the current
  // one.
  page.adManager = AdsManager::current();
  page.FitScrollViewToBanner(IsBottom(AdsManager::GetAdPos()));

  // A running offset from the top of the content: each block is placed at it and then adds its own
  // height. Starting from 0, the title ends at 32, the interstitial block at 149, the rewarded
  // block at 266, the banner block with its extra row at 458 and the debugger row at 533, which is
  // returned.
  float height = contentHeight;
  engine::Text* title = AddText("- - - ADS - - -", parent, kTitleHeight, height);
  title->SetColor(engine::Color::white());
  height += kTitleHeight;
  for (const AdType type : {AdType::Interstitial, AdType::Rewarded, AdType::Banner})
    height = page.CreateFormatScope(type, height);

  engine::RectTransform* debuggers = AddHorizontal(parent, kRowHeight, height);
  const int managers = engine::MediationManagerBuilder::managersCount();
  for (int i = 0; i < managers; ++i) {
    AddButton(debuggers, "Open Debugger " + std::to_string(i), [] {
      if (engine::MediationManager* manager = AdsManager::current())
        manager->ShowMediationDebugger();
    });
  }
  AddButton(debuggers, "ValidateAd", [] {
    if (engine::MediationManager* manager = AdsManager::current()) manager->ValidateIntegration();
  });
  height += kRowHeight;

  // The interval has to be read before it is overwritten, since this copy is what OnClosedMenu
  // restores.
  page.interstiitalInterval = engine::AdsSettings::interstitialInterval();
  engine::AdsSettings::SetInterstitialInterval(0);
  // Done last, when all the texts that the callbacks write to have been created.
  page.Subscribe();
  return height;
}

float HiddenMenuAdsExtension::CreateFormatScope(AdType type, float height) {
  AdFormat& format = Format(type);
  engine::RectTransform* row = AddHorizontal(contentRect.get(), kRowHeight, height);
  switch (type) {
    case AdType::Interstitial:
      AddButton(row, "Interstitial", [] {
        // Where no ad service runs (a desktop), showing can only fail with an error line.
        if (AdsManager::current())
          AdsManager::ShowInterstitial();
        else
          engine::Debug::Log("No ads on this platform");
      });
      break;
    case AdType::Rewarded:
      AddButton(row, "Rewarded", [] {
        if (AdsManager::current())
          AdsManager::ShowRewardedVideoAd();
        else
          engine::Debug::Log("No ads on this platform");
      });
      break;
    case AdType::Banner:
      // The toggle starts from the banner's present visibility, so it agrees with the screen when
      // the page opens.
      AddToggle(row, "Banner", AdsManager::GetBannerVisible(), [](ChangeToggle&, bool on) {
        if (on)
          AdsManager::ShowSmallBanner();
        else
          AdsManager::HideSmallBanner();
      });
      break;
  }
  format.adReadyInfo = AddStatusText(row);
  format.adStatus = AddStatusText(row);
  height += kRowHeight;

  if (type == AdType::Banner) {
    engine::RectTransform* places = AddHorizontal(contentRect.get(), kRowHeight, height);
    // The switch changes the edge and keeps the horizontal place. With the banner at BottomLeft,
    // turning it off gives IsBottom true against false, so OtherEdge moves it to the top; if the
    // edge already agrees, the place is set again unchanged. The scroll view is then fitted to the
    // new edge.
    bannerDownToggle = AddToggle(places, "Ad Bot|Top", IsBottom(AdsManager::GetAdPos()),
                                 [](ChangeToggle&, bool down) {
                                   AdPosition now = AdsManager::GetAdPos();
                                   if (IsBottom(now) != down) now = OtherEdge(now);
                                   AdsManager::SetBannerPosition(now);
                                   if (instance) instance->FitScrollViewToBanner(down);
                                 });
    AddButton(places, "Ad Left", [] { PlaceBanner(AdPosition::BottomLeft, AdPosition::TopLeft); });
    AddButton(places, "Ad Center",
              [] { PlaceBanner(AdPosition::BottomCenter, AdPosition::TopCenter); });
    AddButton(places, "Ad Right",
              [] { PlaceBanner(AdPosition::BottomRight, AdPosition::TopRight); });
    height += kRowHeight;
  }

  engine::RectTransform* lineRect = nullptr;
  // Heights grow downwards while the vertical coordinate grows upwards, hence the negated height
  // with the anchors at the top edge.
  AddObject("LastNetwork", contentRect.get(), lineRect, engine::Vector4(0, 1, 1, 1),
            engine::Rect(0, -height, -20, kLastNetworkHeight), 0.5f, 1.0f);
  engine::InputField* line = AddInputField(lineRect);
  // Anchors at opposite corners and a zero size difference stretch the field over the whole of
  // `lineRect`.
  static_cast<engine::RectTransform*>(line->transform())->SetAnchorMin({0, 0});
  static_cast<engine::RectTransform*>(line->transform())->SetAnchorMax({1, 1});
  static_cast<engine::RectTransform*>(line->transform())->SetSizeDelta({0, 0});
  line->GetComponent<engine::Image>()->SetColor(kLastNetworkColor);
  line->SetReadOnly(true);
  format.lastAdNetwork = line;
  format.RefreshLastNetwork();
  // The step is 42 for a field 32 high, which leaves a gap of 10 before the next block.
  height += kLastNetworkStep;

  // An ad that finished loading before the page subscribed will not report it again to this page,
  // so its readiness is asked for directly.
  if (AdsManager::IsAdReady(type)) format.adReadyInfo->SetText("Ready");
  return height;
}

// Works on the parent of the content, not on the content itself, and changes only the vertical
// anchors. A bottom banner leaves the view the range 0.17 to 1, a top banner 0 to 0.83, so 17
// percent of the height stays free on the banner's side. Nothing happens if the content is gone or
// its parent is not a RectTransform.
void HiddenMenuAdsExtension::FitScrollViewToBanner(bool bannerAtBottom) {
  if (!contentRect) return;
  auto* view = dynamic_cast<engine::RectTransform*>(contentRect->parent());
  if (!view) return;
  const engine::Vector2 min = view->anchorMin();
  const engine::Vector2 max = view->anchorMax();
  view->SetAnchorMin({min.x, bannerAtBottom ? 0.17f : 0.0f});
  view->SetAnchorMax({max.x, bannerAtBottom ? 1.0f : 0.83f});
}

// Does nothing when no page is open, so a repeated call is harmless. `page` is read for the
// interval and the subscriptions, so the object is released at the very end, after `instance` has
// been cleared.
void HiddenMenuAdsExtension::OnClosedMenu() {
  HiddenMenuAdsExtension* page = instance;
  if (!page) return;
  engine::AdsSettings::SetInterstitialInterval(page->interstiitalInterval);
  page->Unsubscribe();
  AdsManager::ResetLastInterstitialTime();
  // The call runs a second later, when the page no longer exists; the lambda captures nothing and
  // so does not depend on it.
  DelayedCallHandler::DelayedCall([] { AdsManager::RefreshSmallBannerForCurrentScene(); }, 1.0f);
  instance = nullptr;
  Page().reset();
}

// Every handler added here needs its counterpart in Unsubscribe, or it would stay attached and be
// added a second time when the page is next opened.
void HiddenMenuAdsExtension::Subscribe() {
  if (adManager) {
    adManager->OnAdLoaded += &OnLoaded;
    adManager->OnAdFailedToLoad += &OnFailedToLoad;
    adManager->OnAdClicked += &OnClicked;
    adManager->OnInterstitialAdOpening += &OnInterstitialShown;
    adManager->OnInterstitialAdFailedToShow += &OnInterstitialShowFailed;
    adManager->OnInterstitialAdClosed += &OnInterstitialClosed;
    adManager->OnRewardedAdOpening += &OnRewardedShown;
    adManager->OnRewardedAdFailedToShow += &OnRewardedShowFailed;
    adManager->OnRewardedAdCompleted += &OnRewardedCompleted;
    adManager->OnRewardedAdClosed += &OnRewardedClosed;
  }
  // The banner reports through a view of its own, which may be absent even when there is a
  // manager.
  if (engine::BannerView* banner = AdsManager::bannerView()) {
    banner->OnLoaded += &OnBannerLoaded;
    banner->OnFailedToLoad += &OnBannerFailedToLoad;
    banner->OnImpression += &OnBannerImpression;
    banner->OnFailed += &OnBannerShowFailed;
    banner->OnClicked += &OnBannerClicked;
  }
}

void HiddenMenuAdsExtension::Unsubscribe() {
  // The manager may have been replaced since the page opened: only the live one is touched.
  if (adManager && adManager == AdsManager::current()) {
    adManager->OnAdLoaded -= &OnLoaded;
    adManager->OnAdFailedToLoad -= &OnFailedToLoad;
    adManager->OnAdClicked -= &OnClicked;
    adManager->OnInterstitialAdOpening -= &OnInterstitialShown;
    adManager->OnInterstitialAdFailedToShow -= &OnInterstitialShowFailed;
    adManager->OnInterstitialAdClosed -= &OnInterstitialClosed;
    adManager->OnRewardedAdOpening -= &OnRewardedShown;
    adManager->OnRewardedAdFailedToShow -= &OnRewardedShowFailed;
    adManager->OnRewardedAdCompleted -= &OnRewardedCompleted;
    adManager->OnRewardedAdClosed -= &OnRewardedClosed;
  }
  // The view is fetched again instead of being remembered, so no pointer to an old view is kept
  // while the page is open.
  if (engine::BannerView* banner = AdsManager::bannerView()) {
    banner->OnLoaded -= &OnBannerLoaded;
    banner->OnFailedToLoad -= &OnBannerFailedToLoad;
    banner->OnImpression -= &OnBannerImpression;
    banner->OnFailed -= &OnBannerShowFailed;
    banner->OnClicked -= &OnBannerClicked;
  }
}

}  // namespace Kedo::Ads
