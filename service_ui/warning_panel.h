// The warning panel: errors, update requests, questions and waiting states, one at a time, on
// the service canvas. Each Show makes a new panel from the template "WarningPanel" and forgets
// the one before (without closing it); the setters fill and show only the parts they name:
//
//   WarningPanel::Show("Do you want to quit?", false, true)
//       ->OnAccept(engine::Application::Quit, true)
//       .OnCancel(nullptr, true);
//
// Without the template the panel is an invisible component on the service container: every
// visual setter does nothing, so callers never need to check. A panel that is closing (its
// hide animation runs) ignores taps. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "foundation/scheduling/safe_event.h"
#include "platform/animation.h"
#include "platform/routines.h"
#include "platform/ui.h"
#include "service_ui/ordered_views/i_ordered_view.h"

namespace Kedo {

class WarningPanel : public engine::Behaviour, public IOrderedView {
 public:
  static constexpr const char* prefab_path = "WarningPanel";
  static constexpr const char* no_connection_picture = "Nointernet";
  using Action = SafeEvent<void()>::Listener;
  using ToggleAction = std::function<void(bool)>;

  // ---- The current panel ----
  // A panel is shown (the one made by the last Show and not closed since).
  static bool IsShown();
  static WarningPanel* current();
  // A new panel: as the last child of the service canvas (above the fade) when
  // `layer_above_fade`, else as the first; below the fade and `isOrderedView` it takes part in
  // the ordered views on top of the others.
  static WarningPanel* Show(bool layer_above_fade, bool isOrderedView);
  static WarningPanel* Show(const std::string& message, bool layer_above_fade, bool isOrderedView);
  // "Update is available!" above the fade; accepting opens the store page on Android.
  static WarningPanel* ShowUpdateApplication();
  // "Oh, something broken..."; the panel already shown, unchanged, if there is one.
  static WarningPanel* ShowWarningTryLater(bool layer_above_fade, bool isOrderedView);
  // "Please wait" in the current language with a turning indicator; a tap beside it closes it.
  static WarningPanel* ShowPleaseWait(bool layer_above_fade, bool externalLink);
  // The blinking "Nointernet" picture.
  static WarningPanel* ShowNoConnection(bool layer_above_fade, bool isOrderedView);
  // Closes the current panel, if any.
  static void Hide();

  // ---- One panel (chainable) ----
  WarningPanel& SetTitle(const std::string& message);
  WarningPanel& SetMessage(const std::string& message);
  // An empty message hides the toggle; otherwise it starts at `def_value` (nobody told) and
  // then tells `on_toggle` (may be empty) of every change.
  WarningPanel& SetToggle(const std::string& toggle_message, ToggleAction on_toggle,
                          bool def_value);
  // False when there is no toggle to read (the invisible panel).
  bool TryGetToggleValue(bool& value) const;
  // Shows the picture; a tap on it counts as accept. Blinking fades it in and out, endlessly.
  WarningPanel& SetImage(engine::Sprite* sprite, bool isBlinking);
  WarningPanel& OnAccept(Action on_accept, bool close_on_accept);
  WarningPanel& OnCancel(Action on_cancel, bool cloase_on_cancel);
  // A tap on the dimmed background around the panel.
  WarningPanel& OnFadeClick(Action on_fade_click, bool close_on_click);
  // The indicator fills and empties once a second, for ever (turning, `with_rotation`).
  WarningPanel& SetEndlessProgress(bool with_rotation);
  WarningPanel& HideProgressIndicator();
  // Ends the endless mode and shows `percent` (0..1) of the indicator.
  WarningPanel& SetProgress(float percent);
  // Closes after `delay` seconds of real time (also while the game is paused).
  WarningPanel& HideMessage(float delay);
  // Closes now: the hide animation, then the panel goes after 0.5 s of real time.
  void HideMessage();

  void OnVisibilityChanged(bool visible) override;

  // ---- Template fields ----
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> tigle_text;
  engine::Ref<engine::Text> warning_text;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Text> toggle_text;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> process_indicator;
  engine::Ref<engine::Button> accept_button;
  engine::Ref<engine::Button> cancel_button;
  SafeEvent<void()> click_on_fade;
  bool is_empty_prefab = false;
  bool endless_process_enabled = false;
  float close_delay = -20.0f;
  bool disposed = false;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& table) override;

 private:
  static WarningPanel* Create(bool layer_above_fade);
  void Close();
  void HandleAccept();
  void HandleCancel();
  void HandleFadeClick(engine::PointerEventData& eventData);
  void HandleImageClick(engine::PointerEventData& eventData);
  void StartEndless();
  void StopEndless();
  void StartBlinking();
  engine::Coroutine EndlessProgress();
  // The body grows and shrinks with what it shows.
  void FitBody();
  void Reveal(engine::Component* part, bool shown);

  SafeEvent<void()> accept_actions_;
  SafeEvent<void()> cancel_actions_;
  engine::RoutineHandle endless_routine_;
  engine::RoutineHandle blink_routine_;
  bool blinking_ = false;
  bool ordered_ = false;
};

}  // namespace Kedo
