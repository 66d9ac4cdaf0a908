/*
 * Installs this class as the ads manager's banner lifecycle in the start-up phase after scene
 * load, then narrows the base rules by scene name. A listed scene is decided here; any other name
 * falls through to the base class.
 */
#include "ads/banner/small_banner_lifecycle.h"

#include <memory>

#include "ads/ads_manager.h"
#include "foundation/bootstrap/awake_static.h"
#include "platform/startup.h"

namespace Kedo::Ads {

namespace {
void RunStaticAwake() {
  try {
    SmallBannerLifecycle::StaticAwake();
  } catch (const AwakeStatic::SkipAwakeStatic&) {
  }
}
NL_RUNTIME_INITIALIZE(engine::StartupPhase::AfterSceneLoad, RunStaticAwake);
}  // namespace

void SmallBannerLifecycle::StaticAwake() {
  AwakeStatic::Done(typeid(SmallBannerLifecycle));
  // The previous lifecycle must still be registered at this point, because the constructor takes
  // over its state. The raw pointer is taken before the move, which leaves `lifecycle` empty.
  auto lifecycle = std::make_unique<SmallBannerLifecycle>(AdsManager::bannerLifecycle());
  SmallBannerLifecycle* registered = lifecycle.get();
  AdsManager::SetBannerLifecycle(std::move(lifecycle));
  ServiceFade::AddReceiver(registered);  // a second one of this class is ignored
}

bool SmallBannerLifecycle::IsVisibleOnScene(const std::string& scene_name) {
  if (not_allowed_scenes.contains(scene_name)) return false;
  return BaseBannerLifecycle::IsVisibleOnScene(scene_name);
}

BannerPosition SmallBannerLifecycle::GetPositionOnScene(const std::string& scene_name) {
  if (const auto found = position_override_scenes.find(scene_name);
      found != position_override_scenes.end())
    return found->second;
  return BaseBannerLifecycle::GetPositionOnScene(scene_name);
}

}  // namespace Kedo::Ads
