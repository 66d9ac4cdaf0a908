// The night view's up button: tells the house to go back up to the title view.
#pragma once

#include "platform/event.h"
#include "platform/objects.h"
#include "platform/ui/selectable.h"

namespace game {

class MoveUp : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> btn_Up;

  static engine::Event<>& onClickUp();

  void OnEnable() override;
  void OnDisable() override;
  void ClickUp() { onClickUp().Invoke(); }

  void Fields(engine::FieldVisitor& v) override { v("btn_Up", btn_Up); }
  void Messages(engine::MessageTable& t) override { t.Add("ClickUp", &MoveUp::ClickUp); }
};

}  // namespace game
