/*
 * Builds warning panels from a template and closes them after a hide animation. A static Show call
 * creates the panel, makes it the current one and may enter it in the ordered views; chained
 * setters then reveal the parts they fill. Buttons and taps run action lists, to which closing can
 * be added. Taps, the timer and Hide all close through HideMessage, which sets `disposed`; from
 * then on taps are ignored and the object is destroyed after a delay. Without a usable template an
 * invisible fallback takes the calls.
 */
#include "service_ui/warning_panel.h"

#include <cmath>
#include <memory>

#include "foundation/bootstrap/agent_object.h"
#include "foundation/bootstrap/service_container.h"
#include "foundation/controls/pointer_click_base.h"
#include "foundation/diagnostics/catched_exception.h"
#include "foundation/scheduling/delayed_call_handler.h"
#include "foundation/scheduling/do_smooth_instruction.h"
#include "foundation/settings/const_settings.h"
#include "localization/languages.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/resources.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "scenes/loader/scene_services.h"
#include "service_ui/layout/endless_rotation.h"
#include "service_ui/ordered_views/ordered_views_manager.h"
#include "service_ui/warning_texts.h"

namespace Kedo {

NL_REGISTER_COMPONENT(WarningPanel, "Kedo");

namespace {

// The reference is weak: it does not keep the panel alive, and it reads as null once the panel is
// destroyed.
engine::Ref<WarningPanel>& Current() {
  static engine::Ref<WarningPanel> current;
  return current;
}
NL_STATIC_RESET([] { Current() = nullptr; });

// A transition that cannot load even the first scene shows the no-connection warning.
[[maybe_unused]] const bool kConnected = [] {
  // Installed while statics are initialized, so the scene code can raise the warning through a
  // hook; the constant exists only to run this code.
  SceneServices::hooks().showNoConnection = [](bool layer_above_fade, bool isOrderedView) {
    WarningPanel::ShowNoConnection(layer_above_fade, isOrderedView);
  };
  return true;
}();

// How long a closing panel stays for its hide animation (real time).
constexpr float kCloseSeconds = 0.5f;
// close_delay at or below this: no timed close.
constexpr float kNoTimedClose = -10.0f;

void SetActive(engine::Component* part, bool active) {
  if (part) part->gameObject()->SetActive(active);
}

// Reuses a handler already on the object, so taps are not delivered through two of them.
PointerClickHandler* ClickHandlerOn(engine::GameObject* object) {
  auto* handler = object->GetComponent<PointerClickHandler>();
  return handler ? handler : object->AddComponent<PointerClickHandler>();
}

}  // namespace

// ---- The current panel -----------------------------------------------------------------------

bool WarningPanel::IsShown() { return static_cast<bool>(Current()); }

// Null as soon as HideMessage has run, even though the closing panel stays on screen a little
// longer.
WarningPanel* WarningPanel::current() { return Current().get(); }

// Falls back in two cases: the template does not load, or its instance has no WarningPanel.
// Callers can therefore use the result without a null check.
WarningPanel* WarningPanel::Create(bool layer_above_fade) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(prefab_path);
  if (prefab) {
    engine::GameObject* view = ServiceContainer::InstantiateUI(prefab, !layer_above_fade);
    if (auto* shown = view->GetComponent<WarningPanel>()) return shown;
    engine::Debug::LogWarning(std::string("WarningPanel: the template ") + prefab_path +
                              " has no WarningPanel component");
    // The useless instance would otherwise stay on the canvas with nothing to close it.
    engine::Object::Destroy(view);
  } else {
    detail::WarnPrefabNotFound(typeid(WarningPanel), prefab_path);
  }
  auto* fallback = ServiceContainer::AddComponent<WarningPanel>();
  fallback->is_empty_prefab = true;
  return fallback;
}

// Opens a new panel even if one is up. An earlier ordered panel is hidden by the ordered views and
// becomes current again when it is told to show; an earlier panel outside them simply stays on
// screen.
WarningPanel* WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
  Current() = nullptr;  // forgotten, not closed
  WarningPanel* shown = Create(layer_above_fade);
  // Set before AddView, which may call back into OnVisibilityChanged.
  Current() = shown;
  // The invisible panel stays out of the ordered views: on top it would hide every other view
  // with nothing on screen to close it by.
  if (!shown->is_empty_prefab && !layer_above_fade && isOrderedView) {
    shown->ordered_ = true;
    // Order 0 places the panel above everything registered at this moment.
    OrderedViewsManager::AddView(shown, 0);
  }
  if (shown->animator) shown->animator->SetTrigger("Show");
  return shown;
}

WarningPanel* WarningPanel::Show(const std::string& message, bool layer_above_fade,
                                 bool isOrderedView) {
  WarningPanel* shown = Show(layer_above_fade, isOrderedView);
  shown->SetMessage(message);
  return shown;
}

// On Android the accept button opens the store page and the panel stays up, so the user still
// finds it on coming back. On other platforms accept only closes it.
WarningPanel* WarningPanel::ShowUpdateApplication() {
  const Language lang = Languages::GetLanguage();
  WarningPanel* shown = Show(true, false);
  shown->SetTitle(WarningTexts::UpdateTitle(lang)).SetMessage(WarningTexts::UpdateMessage(lang));
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    shown->OnAccept([] { engine::Application::OpenURL(ConstSettings::GetApplicationMarketURL()); },
                    false);
  } else {
    shown->OnAccept(nullptr, true);
  }
  return shown;
}

WarningPanel* WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
  // Repeated failures do not stack panels. The caller gets whatever panel is current, possibly one
  // with another text, and further setters would change that one.
  if (IsShown()) return current();
  WarningPanel* shown =
      Show(WarningTexts::TryLater(Languages::GetLanguage()), layer_above_fade, isOrderedView);
  // Nothing else would ever close it: a tap beside the panel does.
  shown->OnFadeClick(nullptr, true);
  return shown;
}

WarningPanel* WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
  WarningPanel* shown =
      Show(WarningTexts::PleaseWait(Languages::GetLanguage()), layer_above_fade, externalLink);
  // The tap closes only the panel; the work being waited for is not told.
  shown->SetEndlessProgress(true).OnFadeClick(nullptr, true);
  return shown;
}

// Shows a picture and no text. No button or tap is set up to close it, so the caller adds one or
// calls Hide. If the picture does not load, SetImage keeps the image part hidden.
WarningPanel* WarningPanel::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
  WarningPanel* shown = Show(layer_above_fade, isOrderedView);
  shown->SetImage(engine::Resources::Load<engine::Sprite>(no_connection_picture), true);
  return shown;
}

// Reaches only the current panel; earlier ones that Show has forgotten stay open.
void WarningPanel::Hide() {
  if (WarningPanel* shown = current()) shown->HideMessage();
}

// ---- Life ------------------------------------------------------------------------------------

void WarningPanel::Awake() {
  if (accept_button)
    accept_button->onClick().AddListener(NL_BIND(this, &WarningPanel::HandleAccept));
  if (cancel_button)
    cancel_button->onClick().AddListener(NL_BIND(this, &WarningPanel::HandleCancel));
  // The fallback lives on the service container: it must not take taps there.
  if (dynamic_cast<engine::RectTransform*>(transform()))
    ClickHandlerOn(gameObject())->click += NL_BIND(this, &WarningPanel::HandleFadeClick);
  if (image)
    ClickHandlerOn(image->gameObject())->click += NL_BIND(this, &WarningPanel::HandleImageClick);
  // Every part waits until a setter fills it.
  for (engine::Component* part : std::initializer_list<engine::Component*>{
           tigle_text.get(), warning_text.get(), toggle.get(), image.get(), process_indicator.get(),
           accept_button.get(), cancel_button.get()}) {
    // Hidden through the part's own object, so an unassigned part is simply skipped.
    SetActive(part, false);
  }
  FitBody();
}

void WarningPanel::Update() {
  // Also ends the countdown after a timed close: the value keeps falling until it reaches the
  // limit, and the repeated HideMessage calls do nothing because `disposed` is set.
  if (close_delay <= kNoTimedClose) return;
  // Tested before the subtraction: a delay of 0 passes this check once, drops below zero, and
  // closes the panel on the next Update.
  if (close_delay < 0.0f) HideMessage();
  close_delay -= engine::Time::unscaledDeltaTime();
}

// SetTitle and SetMessage write their text after Reveal has measured the body, so the height is
// measured again here.
void WarningPanel::LateUpdate() { FitBody(); }

void WarningPanel::Reveal(engine::Component* part, bool shown) {
  SetActive(part, shown);
  FitBody();  // at once: the first picture of a new panel must already fit
}

void WarningPanel::OnDestroy() {
  // A normally closing panel leaves the ordered views only here, once it is destroyed, so the
  // views below it return after the hide animation. This also covers a panel destroyed without
  // HideMessage.
  OrderedViewsManager::RemoveView(this);
  // A newer panel may be current by now and must not be forgotten.
  if (Current().get() == this) Current() = nullptr;
}

// Gives the body the height its visible parts need. Rows are folded first, because a row left
// active would still count in the measurement.
void WarningPanel::FitBody() {
  if (!panel) return;
  auto* group = panel->GetComponent<engine::VerticalLayoutGroup>();
  auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform());
  if (!group || !rect) return;
  // A row of parts (the buttons) folds away while none of its parts is shown.
  for (engine::Transform* child : panel->transform()->children()) {
    if (!child->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) continue;
    bool any = false;
    // activeSelf, not activeInHierarchy: inside a folded row no part is active in the hierarchy,
    // so the row could never open again.
    for (engine::Transform* part : child->children()) any = any || part->gameObject()->activeSelf();
    if (child->gameObject()->activeSelf() != any) child->gameObject()->SetActive(any);
  }
  float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
  // Axis 1 is the vertical one.
  group->CalculateSize(1, min, preferred, flexible);
  const engine::Vector2 size = rect->sizeDelta();
  // The half-unit tolerance avoids a new layout for rounding noise: from 300 to 300.4 nothing
  // changes, while 340 is applied. The width is left alone.
  if (std::fabs(size.y - preferred) > 0.5f) rect->SetSizeDelta(engine::Vector2(size.x, preferred));
}

void WarningPanel::Fields(engine::FieldVisitor& v) {
  v("animator", animator);
  v("panel", panel);
  v("tigle_text", tigle_text);
  v("warning_text", warning_text);
  v("toggle", toggle);
  v("toggle_text", toggle_text);
  v("image", image);
  v("process_indicator", process_indicator);
  v("accept_button", accept_button);
  v("cancel_button", cancel_button);
  v("close_delay", close_delay);
}

void WarningPanel::Messages(engine::MessageTable& table) {
  // HideMessage is overloaded, so the message is bound to Close, which has one signature and does
  // the same.
  table.Add("HideMessage", &WarningPanel::Close);
}

// ---- Setters ---------------------------------------------------------------------------------

WarningPanel& WarningPanel::SetTitle(const std::string& message) {
  if (is_empty_prefab || !tigle_text) return *this;
  Reveal(tigle_text.get(), true);
  tigle_text->SetText(message);
  return *this;
}

WarningPanel& WarningPanel::SetMessage(const std::string& message) {
  if (is_empty_prefab || !warning_text) return *this;
  Reveal(warning_text.get(), true);
  warning_text->SetText(message);
  return *this;
}

WarningPanel& WarningPanel::SetToggle(const std::string& toggle_message, ToggleAction on_toggle,
                                      bool def_value) {
  if (is_empty_prefab || !toggle) return *this;
  // An empty text means no toggle, and TryGetToggleValue then returns false.
  if (toggle_message.empty()) {
    Reveal(toggle.get(), false);
    return *this;
  }
  Reveal(toggle.get(), true);
  if (toggle_text) toggle_text->SetText(toggle_message);
  // Listeners from an earlier call go first, so only the newest on_toggle runs. The default is set
  // without notification: on_toggle hears later changes, not the starting value.
  toggle->onValueChanged().RemoveAllListeners();
  toggle->SetIsOnWithoutNotify(def_value);
  if (on_toggle) toggle->onValueChanged().AddListener(std::move(on_toggle));
  return *this;
}

// On false `value` is left untouched, so the caller's own default survives.
bool WarningPanel::TryGetToggleValue(bool& value) const {
  if (is_empty_prefab || !toggle || !toggle->gameObject()->activeSelf()) return false;
  value = toggle->isOn();
  return true;
}

WarningPanel& WarningPanel::SetImage(engine::Sprite* sprite, bool isBlinking) {
  if (is_empty_prefab || !image) return *this;
  // Without a picture the image would be a plain white box.
  Reveal(image.get(), sprite != nullptr);
  image->SetSprite(sprite);
  // Remembered so that OnVisibilityChanged can start the blinking again after the panel was
  // hidden.
  blinking_ = isBlinking;
  if (isBlinking) StartBlinking();
  return *this;
}

WarningPanel& WarningPanel::OnAccept(Action on_accept, bool close_on_accept) {
  if (is_empty_prefab) return *this;
  Reveal(accept_button.get(), true);
  // Actions add up over repeated calls and are not replaced. Close is appended after on_accept, so
  // the action runs while the panel is still open.
  accept_actions_ += std::move(on_accept);
  if (close_on_accept) accept_actions_ += NL_BIND(this, &WarningPanel::Close);
  return *this;
}

WarningPanel& WarningPanel::OnCancel(Action on_cancel, bool cloase_on_cancel) {
  if (is_empty_prefab) return *this;
  Reveal(cancel_button.get(), true);
  // Taken out first, so that Close is added again behind the new action, and the latest call
  // decides about closing: OnCancel(a, true) followed by OnCancel(b, false) runs a and b and
  // leaves the panel open.
  cancel_actions_ -= NL_BIND(this, &WarningPanel::Close);
  cancel_actions_ += std::move(on_cancel);
  if (cloase_on_cancel) cancel_actions_ += NL_BIND(this, &WarningPanel::Close);
  return *this;
}

WarningPanel& WarningPanel::OnFadeClick(Action on_fade_click, bool close_on_click) {
  if (is_empty_prefab) return *this;
  // Same rule as in OnCancel: the latest call decides whether a tap closes the panel.
  click_on_fade -= NL_BIND(this, &WarningPanel::Close);
  click_on_fade += std::move(on_fade_click);
  if (close_on_click) click_on_fade += NL_BIND(this, &WarningPanel::Close);
  return *this;
}

// ---- Progress --------------------------------------------------------------------------------

WarningPanel& WarningPanel::SetEndlessProgress(bool with_rotation) {
  // A second call while the endless progress runs changes nothing, including with_rotation;
  // HideProgressIndicator or SetProgress must end it first.
  if (is_empty_prefab || !process_indicator || endless_process_enabled) return *this;
  endless_process_enabled = true;
  Reveal(process_indicator.get(), true);
  if (with_rotation && !process_indicator->GetComponent<EndlessRotation>()) {
    process_indicator->gameObject()->AddComponent<EndlessRotation>()->SetSpeed(
        engine::Vector3(0.0f, 0.0f, -3.0f));
  }
  StartEndless();
  return *this;
}

WarningPanel& WarningPanel::HideProgressIndicator() {
  if (is_empty_prefab) return *this;
  StopEndless();
  Reveal(process_indicator.get(), false);
  return *this;
}

// `percent` is a fraction: it goes unscaled to the fill amount, which the endless progress drives
// between 0 and 1, so 0.5 fills half.
WarningPanel& WarningPanel::SetProgress(float percent) {
  if (is_empty_prefab) return *this;
  try {
    // Otherwise the endless routine would overwrite this value on its next step.
    StopEndless();
    if (!process_indicator) return *this;
    Reveal(process_indicator.get(), true);
    process_indicator->SetFillAmount(percent);
  } catch (const std::exception& e) {
    // Logged and swallowed, so a failing indicator does not break the work that reports its
    // progress.
    CatchedException::Log("Warning Panel progress", e);
  }
  return *this;
}

void WarningPanel::StartEndless() {
  StopRoutine(endless_routine_);
  // endless_process_enabled stays set, and OnVisibilityChanged uses it to start the routine later.
  if (!gameObject()->activeInHierarchy()) return;  // starts again when shown
  endless_routine_ = StartRoutine(EndlessProgress());
}

void WarningPanel::StopEndless() {
  // Cleared even without an indicator, so that showing the panel again does not restart the
  // routine.
  endless_process_enabled = false;
  StopRoutine(endless_routine_);
  endless_routine_ = {};
  if (!process_indicator) return;
  if (auto* rotation = process_indicator->GetComponent<EndlessRotation>())
    engine::Object::Destroy(rotation);
}

engine::Coroutine WarningPanel::EndlessProgress() {
  // The fill runs up for a second and down for a second; at each turn the picture is mirrored,
  // so it seems to run on round the circle.
  int lastTurn = -1;
  while (process_indicator) {
    const float t = engine::Time::realtimeSinceStartup();
    // At t = 12.3 the fill is 0.3 and rising, at 13.3 it is 0.7 and falling. Real time keeps it
    // moving while game time stands still.
    process_indicator->SetFillAmount(engine::Mathf::PingPong(t, 1.0f));
    const int turn = static_cast<int>(std::floor(t));
    // The first pass only records the turn, so starting in the middle of a second does not mirror
    // the picture. Going from 12.9 to 13.0 changes the turn from 12 to 13 and mirrors it once.
    if (lastTurn >= 0 && turn != lastTurn) {
      engine::Transform* indicator = process_indicator->transform();
      engine::Vector3 scale = indicator->localScale();
      scale.x = -scale.x;
      indicator->SetLocalScale(scale);
    }
    lastTurn = turn;
    co_yield nullptr;
  }
}

void WarningPanel::StartBlinking() {
  StopRoutine(blink_routine_);
  if (!image || !gameObject()->activeInHierarchy()) return;
  const float alpha = image->color().a;
  // An opaque picture fades towards 0.25. One caught half faded, for example at 0.6 after the
  // panel was hidden, heads for full opacity instead.
  const float target = alpha >= 0.999f ? 0.25f : 1.0f;
  // The callback holds the picture weakly, since the image may be destroyed while the blinking
  // runs.
  engine::Ref<engine::Image> picture = image;
  auto blink = std::make_shared<DoSmoothInstruction>(alpha, target, 1.0f, [picture](float a) {
    if (!picture) return;
    engine::Color color = picture->color();
    color.a = a;
    picture->SetColor(color);
  });
  blink_routine_ = StartRoutine(blink->SetUnscaleTime(true)->SetLoop(-1, true));
}

// ---- Closing and taps ------------------------------------------------------------------------

WarningPanel& WarningPanel::HideMessage(float delay) {
  // Only sets the countdown; Update does the closing. A value of -10 or less cancels a timed
  // close.
  close_delay = delay;
  return *this;
}

void WarningPanel::HideMessage() {
  // Closing may be asked for several times, for example by an action that hides the panel and by
  // the Close added after it; only the first call counts.
  if (disposed) return;
  disposed = true;
  // Released at once, so IsShown is already false during the hide animation.
  if (Current().get() == this) Current() = nullptr;
  if (is_empty_prefab) {
    OrderedViewsManager::RemoveView(this);
    // Destroys the component alone: its object is the service container, which must live on.
    engine::Object::Destroy(this);
    return;
  }
  if (animator) animator->SetTrigger("Hide");
  // Held weakly, because the object may be gone before the delayed call runs.
  engine::Ref<engine::GameObject> view = gameObject();
  DelayedCallHandler::DelayedCall(
      [view] {
        if (view) engine::Object::Destroy(view.get());
      },
      kCloseSeconds, true);
}

void WarningPanel::Close() { HideMessage(); }

// A closing panel ignores taps: a second finger on the same button must not run it again.
void WarningPanel::HandleAccept() {
  if (!disposed) accept_actions_.Invoke();
}

void WarningPanel::HandleCancel() {
  if (!disposed) cancel_actions_.Invoke();
}

void WarningPanel::HandleFadeClick(engine::PointerEventData& /*eventData*/) {
  if (!disposed) click_on_fade.Invoke();
}

// The picture acts as a second accept button and runs the same actions.
void WarningPanel::HandleImageClick(engine::PointerEventData& /*eventData*/) { HandleAccept(); }

void WarningPanel::OnVisibilityChanged(bool visible) {
  // The fallback's object is the service container, which must not be switched off.
  if (is_empty_prefab) return;
  if (!visible) {
    gameObject()->SetActive(false);
    return;
  }
  // Read before SetActive, which would make the answer always false.
  const bool wasInactive = !gameObject()->activeSelf();
  gameObject()->SetActive(true);
  // The panel that comes back is the one Hide must reach, unless it is already closing.
  if (!disposed) Current() = this;
  // A panel that was active all along, such as one just registered by Show, must not have its
  // animation triggered from here.
  if (!wasInactive) return;
  // Deactivation stopped the routines: the panel comes back as it was.
  if (animator) animator->SetTrigger(disposed ? "Hide" : "Show");
  // The start calls come after SetActive(true), because they refuse to run on an inactive object.
  if (endless_process_enabled) StartEndless();
  if (blinking_) StartBlinking();
}

}  // namespace Kedo
