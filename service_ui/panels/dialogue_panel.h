// A dialogue panel: a body (`pannel`) that scales in and out on real time, in front of a
// full-screen click catcher (`blocker`) that closes it. With `contains_external_links` it takes
// part in the ordered views while shown, so that a higher view closes it (or, with
// `disable_on_overlap_view` false, only hides it while that view is up).
//
//   settings->ShowPannel(true, true);   // animated in
//   settings->TogglePannel();
//
// Taps on the blocker during the opening animation do not count.
#pragma once

#include <functional>

#include "foundation/controls/pointer_click_base.h"
#include "platform/objects/scene_event.h"
#include "platform/routines.h"
#include "platform/ui.h"
#include "service_ui/ordered_views/i_ordered_view.h"

namespace Kedo {

class DialoguePanel : public engine::Behaviour, public IOrderedView {
 public:
  // Raised whenever the panel's objects are activated (true) or deactivated (false).
  engine::SceneEvent<bool> OnVisibleChanged;
  engine::Ref<engine::Transform> pannel;
  engine::Ref<engine::GameObject> blocker;
  float anim_duration = 0.2f;
  bool contains_external_links = false;
  bool disable_on_overlap_view = true;
  int order_of_view = 0;
  bool pannelVisible = false;
  engine::Ref<PointerClickHandler> blocker_handler;
  float timeAllowBlocker = 0.0f;
  engine::RoutineHandle showRoutine;

  // The requested state (the closing animation may still run).
  bool isVisible() const { return pannelVisible; }
  // Shows or hides the panel, animated with `use_tween`.
  virtual void ShowPannel(bool param, bool use_tween);
  void TogglePannel() { ShowPannel(!isVisible(), true); }
  void OpenSettingsPannel() { ShowPannel(!isVisible(), true); }

  void OnVisibilityChanged(bool visible) override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& table) override;

 protected:
  virtual void OnBlockerClick();
  virtual void TweenAnimation(bool show, std::function<void()> complete);
  virtual void NoTweenAction(bool show);
  virtual void ActivatePanelObjects(bool param);

 private:
  void HandleBlockerClick(engine::PointerEventData& eventData);
  void Register();
  void Unregister();
  void SetScale(float scale);
};

}  // namespace Kedo
