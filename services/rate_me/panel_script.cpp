/*
 * Ties the fade, the place among the ordered views and the spoken question to the panel being
 * enabled: OnEnable starts all three and OnDisable ends them.
 */
#include "services/rate_me/panel_script.h"

#include <memory>

#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/scheduling/do_smooth_instruction.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "service_ui/ordered_views/ordered_views_manager.h"
#include "services/rate_me/rate_me_module.h"

namespace Kedo {

NL_REGISTER_COMPONENT(PanelScript, "Kedo");

void PanelScript::OnEnable() {
  background = GetComponent<engine::Image>();
  // Transparent at once, so the authored alpha doesn't show before the first step of the fade.
  SetBackgroundAlpha(0.0f);
  // Real time: the dialogue may open while the game stands still.
  auto smooth = std::make_shared<DoSmoothInstruction>(
      0.0f, target_alpha, fade_seconds, [this](float alpha) { SetBackgroundAlpha(alpha); });
  smooth->SetUnscaleTime(true);
  fade_ = CoroutineHandler::Start(smooth, true);
  OrderedViewsManager::AddView(this, order);
  RateMeModule::PlaySound(true);
}

void PanelScript::OnDisable() {
  // The fade's callback holds a bare pointer to this panel, so it must not outlive it.
  if (fade_) CoroutineHandler::Stop(fade_);
  fade_ = nullptr;
  RateMeModule::PlaySound(false);
  OrderedViewsManager::RemoveView(this);
}

void PanelScript::OnDestroy() { OrderedViewsManager::RemoveView(this); }

void PanelScript::OnVisibilityChanged(bool visible) {
  // Only the scale changes. Deactivating the object instead would run OnDisable, which gives up
  // the panel's place among the views.
  transform()->SetLocalScale(visible ? engine::Vector3::one() : engine::Vector3::zero());
}

// Changes only the alpha and keeps the authored colour; without an image it does nothing.
void PanelScript::SetBackgroundAlpha(float alpha) {
  engine::Image* image = background.get();
  if (!image) return;
  engine::Color color = image->color();
  color.a = alpha;
  image->SetColor(color);
}

void PanelScript::Fields(engine::FieldVisitor& v) { v("order", order); }

}  // namespace Kedo
