/*
 * Turns the button's click into a static event, which C_MainMenu answers with f_MoveUp. The
 * listener is held only while the component is enabled, and an unset button is skipped.
 */
#include "game/menu/move_up.h"

#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(MoveUp, "custom");

namespace {
engine::Event<>& UpEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { UpEvent().Clear(); });
}  // namespace

engine::Event<>& MoveUp::onClickUp() { return UpEvent(); }

void MoveUp::OnEnable() {
  if (btn_Up) btn_Up->onClick().AddListener(NL_BIND(this, &MoveUp::ClickUp));
}

void MoveUp::OnDisable() {
  if (btn_Up) btn_Up->onClick().RemoveListener(NL_BIND(this, &MoveUp::ClickUp));
}

}  // namespace game
