/*
 * Decides whether and where the banner shows. A wish from the API or the scene's rule is checked
 * against what the platform and settings allow, then entered among the ordered views, whose answer
 * in OnVisibilityChanged switches the view through AdsManager. Screen fades frame each scene:
 * going dark drops the API overrides, and full visibility applies the rules afresh.
 */
#include "ads/banner/base_banner_lifecycle.h"

#include <typeinfo>

#include "ads/ads_manager.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "platform/application.h"
#include "platform/objects/game_object.h"
#include "platform/scene.h"
#include "service_ui/ordered_views/ordered_views_manager.h"

namespace Kedo::Ads {

namespace {
void Log(std::string_view message) { KedoDebugExtensions::Log(KedoDebug::ADS, message); }
void Warning(std::string_view message) { KedoDebugExtensions::Warning(KedoDebug::ADS, message); }
std::string Short() { return engine::AdsSettings::shortName(); }
std::string ActiveSceneName() { return engine::SceneManager::GetActiveScene().name(); }
}  // namespace

// Takes over the predecessor's wishes and unregisters it, so that the two do not both react to
// fades. The predecessor is not deleted, and the new object joins the ordered views only at its
// next ShowInternal.
BaseBannerLifecycle::BaseBannerLifecycle(BaseBannerLifecycle* prevBehaviour)
    : engine::Object("BannerLifecycle") {
  if (prevBehaviour) {
    ServiceFade::RemoveReceiver(prevBehaviour);
    OrderedViewsManager::RemoveView(prevBehaviour);
    visibleNow = prevBehaviour->visibleNow;
    shouldVisible = prevBehaviour->shouldVisible;
    visibleByAPI = prevBehaviour->visibleByAPI;
    positionByAPI = prevBehaviour->positionByAPI;
  }
  ServiceFade::AddReceiver(this);
}

// Both services were given a pointer to this object, so it must be withdrawn before the memory
// goes.
BaseBannerLifecycle::~BaseBannerLifecycle() {
  ServiceFade::RemoveReceiver(this);
  OrderedViewsManager::RemoveView(this);
}

// Compares classes only: two lifecycles of one class are equal whatever their state.
bool BaseBannerLifecycle::Equals(const IFadeCallbackReceiver& other) const {
  return typeid(*this) == typeid(other);
}

bool BaseBannerLifecycle::IsVisibleOnScene(const std::string& /*scene_name*/) { return true; }

BannerPosition BaseBannerLifecycle::GetPositionOnScene(const std::string& /*scene_name*/) {
  return BannerPosition::BottomCenter;
}

bool BaseBannerLifecycle::IsAllowedToShow() {
  BaseBannerLifecycle* registered = AdsManager::bannerLifecycle();
  if (!registered) {
    Warning("Banner not visible: Banner Lifecycle not found");
    return false;
  }
  // A lifecycle that has been replaced, or is not installed yet, must not touch the shared view.
  if (registered != this) return false;
  if (!engine::Application::isEditor() && !engine::Application::isMobilePlatform()) {
    Log("Banner not visible: current runtime platform not supported!");
    return false;
  }
  if (!AdsManager::bannerView()) {
    Log("Banner not visible: " + Short() + " Ad view not created yet.");
    return false;
  }
  if (engine::FindObjectOfType<engine::BannerAdObject>()) {
    Log("Banner not visible: found BannerAdObject on scene.");
    return false;
  }
  if ((AdsInterop::enabledAds() & AdTypeFlags::Small) == AdTypeFlags::None) {
    Log("Banner not visible: " + Short() + " manager is disabled!");
    return false;
  }
  return true;
}

// visibleByAPI is 1 for forced on, 2 for forced off and 0 for the scene's rule. During a fade only
// the wish is stored, and it is applied once the screen is visible again.
void BaseBannerLifecycle::Show() {
  visibleByAPI = 1;
  Log("Force show banner until end of scene");
  if (!screenIsFaded) ShowInternal();
}

void BaseBannerLifecycle::Hide() {
  visibleByAPI = 2;
  Log("Force hide banner until end of scene");
  if (!screenIsFaded) HideInternal();
}

void BaseBannerLifecycle::SetPositionInternal(BannerPosition position) {
  positionByAPI = position;
  // Undefined clears the override; the view keeps its place (the view has no undefined place).
  if (position == BannerPosition::Undefined) return;
  Log("Force change banner position to " + engine::EnumName(position) + " until end of scene");
  if (!screenIsFaded) SetPositionNative(position);
}

void BaseBannerLifecycle::RefreshForCurrentScene() {
  visibleByAPI = 0;
  positionByAPI = BannerPosition::Undefined;
  RestoreImpression();
}

// An override beats the scene's rule: 1 shows the banner even on InitScene, 2 hides it everywhere.
bool BaseBannerLifecycle::IsVisible(const std::string& onScene) {
  if (visibleByAPI == 1 ||
      (visibleByAPI == 0 && onScene != "InitScene" && IsVisibleOnScene(onScene)))
    return true;
  if (visibleByAPI != 0)
    Log("Banner not visible: lifecycle is overridden until end of scene.");
  else
    Log("Banner not visible: Scene " + onScene + " in lifecycle black list");
  return false;
}

// The override comes first, then the scene's rule; the view's present place is used only for an
// empty scene name.
BannerPosition BaseBannerLifecycle::GetPosition(const std::string& onScene) {
  if (positionByAPI != BannerPosition::Undefined) return positionByAPI;
  if (!onScene.empty()) return GetPositionOnScene(onScene);
  engine::BannerView* view = AdsManager::bannerView();
  return view ? view->position() : BannerPosition::BottomCenter;
}

void BaseBannerLifecycle::SetPositionNative(BannerPosition position) {
  if (engine::BannerView* view = AdsManager::bannerView()) view->SetPosition(position);
  // An exception from the hook is logged and stops here, so RestoreImpression still goes on to
  // show the banner.
  try {
    OnPositionChanged(position);
  } catch (const std::exception& e) {
    KedoDebugExtensions::Exception(KedoDebug::ADS, "On position changed", e);
  }
}

void BaseBannerLifecycle::RestoreImpression() {
  if (screenIsFaded) return;
  const std::string scene = ActiveSceneName();
  if (!IsVisible(scene)) {
    HideInternal();
    return;
  }
  const BannerPosition position = GetPosition(scene);
  Log("Banner can be visible with position " + engine::EnumName(position));
  SetPositionNative(position);
  ShowInternal();
}

void BaseBannerLifecycle::ShowInternal() {
  // Set before AddView, because OnVisibilityChanged ignores calls while it is false.
  shouldVisible = true;
  if (IsAllowedToShow()) OrderedViewsManager::AddView(this, GetVisibleOrder());
}

void BaseBannerLifecycle::HideInternal() {
  // Both flags fall first, so a call from RemoveView is ignored and listeners of the hidden event
  // already read the banner as invisible.
  visibleNow = false;
  shouldVisible = false;
  OrderedViewsManager::RemoveView(this);
  AdsManager::SetBannerActiveInternal(false);
}

void BaseBannerLifecycle::OnVisibilityChanged(bool visible) {
  if (!shouldVisible || visible == visibleNow) return;
  if (!AdsManager::bannerView()) {
    Warning("Banner requested to show, but " + Short() + " Ad view not created yet.");
    return;
  }
  // Changed only once a view exists, so a request that came too early can be repeated, and before
  // the event, whose listeners read it.
  visibleNow = visible;
  Log(visible ? "Banner request to show " + Short() + " View"
              : std::string("Banner not visible: found view with higher order"));
  AdsManager::SetBannerActiveInternal(visible);
}

void BaseBannerLifecycle::OnScreenBeganToGetDark() {
  visibleByAPI = 0;
  positionByAPI = BannerPosition::Undefined;
  screenIsFaded = true;
  // Undefined hides the banner for the fade. Any other position keeps it up there, switching the
  // view directly without the ordered views or visibleNow.
  const BannerPosition p = GetPositionOnScreenFade();
  if (p == BannerPosition::Undefined) {
    Log("Banner Hidden on screen began to get dark");
    HideInternal();
  } else if (IsAllowedToShow()) {
    if (engine::BannerView* view = AdsManager::bannerView()) view->SetPosition(p);
    AdsManager::SetBannerActiveInternal(true);
  }
}

void BaseBannerLifecycle::OnScreenBecameFullyVisible() {
  // Cleared first, since RestoreImpression does nothing while the screen counts as faded.
  screenIsFaded = false;
  RestoreImpression();
}

}  // namespace Kedo::Ads
