// A short message over everything (download progress, notices): one instance from the template
// "ServiceMessage", the last child of the service canvas, shown and hidden on demand.
//
//   ServiceMessage::Show("Saved", 2.0f)->SetPosition(7);   // lower centre, gone after 2 s
//
// Without the template the message is an invisible component on the service container and
// every setter does nothing. Main thread only.
#pragma once

#include <string>

#include "foundation/bootstrap/agent_object.h"
#include "platform/routines.h"
#include "platform/ui.h"

namespace Kedo {

class ServiceMessage : public AgentObject<ServiceMessage> {
 public:
  static constexpr const char* prefab_path = "ServiceMessage";

  // Shows `message`; hides it after `duration` seconds of game time when `duration` > 0.
  static ServiceMessage* Show(const std::string& message, float duration);
  // After `delay` seconds of game time, or now when `delay` <= 0.
  static void Hide(float delay);

  // One of the nine anchors, 0 = upper left ... 8 = lower right, row by row: where on the
  // screen the message sits.
  ServiceMessage& SetPosition(int anchor);
  // The text's alignment, the same nine anchors.
  ServiceMessage& SetAlligment(int anchor);
  ServiceMessage& SetMessage(const std::string& message);
  void HideMessage();

  engine::Ref<engine::Text> message;
  bool is_empty_prefab = false;

  void Fields(engine::FieldVisitor& v) override { v("message", message); }
  void Messages(engine::MessageTable& table) override {
    table.Add("HideMessage", &ServiceMessage::HideMessage);
  }

 private:
  static ServiceMessage* Check();
  void CancelHide();
  void ScheduleHide(float delay);
  engine::RoutineHandle pending_hide_;
};

}  // namespace Kedo
