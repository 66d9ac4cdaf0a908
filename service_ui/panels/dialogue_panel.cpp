#include "service_ui/panels/dialogue_panel.h"

#include <memory>

#include "foundation/scheduling/do_smooth_instruction.h"
#include "platform/time.h"
#include "service_ui/ordered_views/ordered_views_manager.h"

namespace Kedo {

NL_REGISTER_COMPONENT(DialoguePanel, "Kedo");

void DialoguePanel::Awake() {
  if (!blocker) return;
  blocker_handler = blocker->GetComponent<PointerClickHandler>();
  if (!blocker_handler) blocker_handler = blocker->AddComponent<PointerClickHandler>();
}

void DialoguePanel::OnEnable() {
  if (blocker_handler) blocker_handler->click += NL_BIND(this, &DialoguePanel::HandleBlockerClick);
}

void DialoguePanel::OnDisable() {
  if (blocker_handler) blocker_handler->click -= NL_BIND(this, &DialoguePanel::HandleBlockerClick);
  Unregister();
}

void DialoguePanel::Start() {
  // Hidden at start, unless someone asked for it since it was made (the game paused in the
  // same frame, a panel opened right after it was instantiated): that request stands.
  if (!pannelVisible) ShowPannel(false, false);
}

void DialoguePanel::ShowPannel(bool param, bool use_tween) {
  pannelVisible = param;
  timeAllowBlocker =
      engine::Time::realtimeSinceStartup() + anim_duration + engine::Time::unscaledDeltaTime();
  StopRoutine(showRoutine);
  showRoutine = {};
  if (!use_tween) {
    NoTweenAction(param);
    return;
  }
  TweenAnimation(param, nullptr);
}

void DialoguePanel::NoTweenAction(bool show) {
  SetScale(show ? 1.0f : 0.0f);
  if (!show) Unregister();
  ActivatePanelObjects(show);
  // Last: registering under a higher view may close the panel at once.
  if (show) Register();
}

void DialoguePanel::TweenAnimation(bool show, std::function<void()> complete) {
  if (!pannel || !gameObject()->activeInHierarchy()) {
    NoTweenAction(show);
    if (complete) complete();
    return;
  }
  if (show) ActivatePanelObjects(true);
  const float from = pannel->localScale().x;
  engine::Ref<DialoguePanel> self = this;
  auto tween = std::make_shared<DoSmoothInstruction>(from, show ? 1.0f : 0.0f, anim_duration,
                                                     [self](float scale) {
                                                       if (self) self->SetScale(scale);
                                                     });
  tween->SetUnscaleTime(true)->OnComplete([self, show, complete] {
    if (!self) return;
    if (!show) {
      self->Unregister();
      self->ActivatePanelObjects(false);
    }
    if (complete) complete();
  });
  showRoutine = StartRoutine(tween);
  // Last: registering under a higher view may close the panel at once.
  if (show) Register();
}

void DialoguePanel::ActivatePanelObjects(bool param) {
  if (pannel) pannel->gameObject()->SetActive(param);
  if (blocker) blocker->SetActive(param);
  OnVisibleChanged.Invoke(param);
}

void DialoguePanel::HandleBlockerClick(engine::PointerEventData& /*eventData*/) {
  // A tap during the opening animation (the same tap that opened it, or an eager second one)
  // does not close the panel.
  if (engine::Time::realtimeSinceStartup() <= timeAllowBlocker) return;
  OnBlockerClick();
}

void DialoguePanel::OnBlockerClick() { ShowPannel(false, true); }

void DialoguePanel::OnVisibilityChanged(bool visible) {
  if (!disable_on_overlap_view) {
    ActivatePanelObjects(visible);
    return;
  }
  if (!visible && pannelVisible) ShowPannel(false, true);
}

void DialoguePanel::Register() {
  if (contains_external_links) OrderedViewsManager::AddView(this, order_of_view);
}

void DialoguePanel::Unregister() {
  if (contains_external_links) OrderedViewsManager::RemoveView(this);
}

void DialoguePanel::SetScale(float scale) {
  if (pannel) pannel->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

void DialoguePanel::Fields(engine::FieldVisitor& v) {
  v("OnVisibleChanged", OnVisibleChanged);
  v("pannel", pannel);
  v("blocker", blocker);
  v("anim_duration", anim_duration);
  v("contains_external_links", contains_external_links);
  v("disable_on_overlap_view", disable_on_overlap_view);
  v("order_of_view", order_of_view);
}

void DialoguePanel::Messages(engine::MessageTable& table) {
  table.Add("TogglePannel", &DialoguePanel::TogglePannel);
  table.Add("OpenSettingsPannel", &DialoguePanel::OpenSettingsPannel);
}

}  // namespace Kedo
