/*
 * Runs one shared message through static calls: Show and Hide act on the instance, and the setters
 * chain on what Show returns. One timed hide at most is pending, its handle kept in pending_hide_,
 * and a new Show or Hide cancels it first. With is_empty_prefab set, the instance only stands in
 * for the view.
 */
#include "service_ui/panels/service_message.h"

#include "foundation/scheduling/delayed_call_handler.h"

namespace Kedo {

NL_REGISTER_COMPONENT(ServiceMessage, "Kedo");

ServiceMessage* ServiceMessage::Check() {
  // When the template gives no view, a plain agent is requested and flagged, so callers still get
  // an object to chain on.
  if (!CheckUIAgent(prefab_path, false)) {
    CheckAgent();
    if (ServiceMessage* fallback = Instance()) fallback->is_empty_prefab = true;
  }
  return Instance();
}

ServiceMessage* ServiceMessage::Show(const std::string& text, float duration) {
  ServiceMessage* shown = Check();
  if (!shown) return nullptr;
  // Otherwise the timer of an earlier message would hide the new text too soon.
  shown->CancelHide();
  if (shown->is_empty_prefab) return shown;
  shown->gameObject()->SetActive(true);
  shown->SetMessage(text);
  if (duration > 0.0f) shown->ScheduleHide(duration);
  return shown;
}

void ServiceMessage::Hide(float delay) {
  ServiceMessage* shown = Instance();
  if (!shown || shown->is_empty_prefab) return;
  shown->CancelHide();
  if (delay > 0.0f) {
    shown->ScheduleHide(delay);
  } else {
    shown->HideMessage();
  }
}

ServiceMessage& ServiceMessage::SetPosition(int anchor) {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (is_empty_prefab || !rect) return *this;
  // Anchor 7 is column 1, row 2, which gives (0.5, 0): the middle of the lower edge. The pivot
  // uses the same point, so the message lies inward from that edge.
  const engine::Vector2 point(static_cast<float>(anchor % 3) * 0.5f,
                              1.0f - static_cast<float>(anchor / 3) * 0.5f);
  rect->SetPivot(point);
  rect->SetAnchorMin(point);
  rect->SetAnchorMax(point);
  return *this;
}

ServiceMessage& ServiceMessage::SetAlligment(int anchor) {
  if (is_empty_prefab || !message || anchor < 0 || anchor > 8) return *this;
  message->SetAlignment(static_cast<engine::TextAnchor>(anchor));
  return *this;
}

ServiceMessage& ServiceMessage::SetMessage(const std::string& text) {
  if (is_empty_prefab || !message) return *this;
  message->SetText(text);
  return *this;
}

void ServiceMessage::HideMessage() {
  if (is_empty_prefab) return;
  CancelHide();
  gameObject()->SetActive(false);
}

void ServiceMessage::CancelHide() {
  DelayedCallHandler::StopDelayedCall(pending_hide_);
  pending_hide_ = {};
}

void ServiceMessage::ScheduleHide(float delay) {
  // On the persistent runner: the message's own routines stop while it is hidden.
  engine::Ref<ServiceMessage> self = this;
  // This overwrites the handle, so callers cancel the earlier hide first; otherwise it could no
  // longer be stopped.
  pending_hide_ = DelayedCallHandler::DelayedCallScaled(
      [self] {
        if (!self) return;
        self->pending_hide_ = {};  // this call is that routine
        self->HideMessage();
      },
      delay, true);
}

}  // namespace Kedo
