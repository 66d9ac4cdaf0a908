#include "game/rooms/c_main_game4.h"

#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_MainGame4, "custom");

namespace {
engine::Event<>& OnClickPapaEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickPapaEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });
}  // namespace

engine::Event<>& C_MainGame4::OnClickPapa() { return OnClickPapaEvent(); }
engine::Event<>& C_MainGame4::OnGoBed() { return OnGoBedEvent(); }

void C_MainGame4::Fields(engine::FieldVisitor& v) { (void)v; }

}  // namespace game
