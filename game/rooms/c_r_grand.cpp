#include "game/rooms/c_r_grand.h"

#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_RGrand, "custom");

namespace {
engine::Event<>& OnClickRGrandEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickRGrandEvent().Clear(); });
}  // namespace

engine::Event<>& C_RGrand::OnClickRGrand() { return OnClickRGrandEvent(); }

void C_RGrand::Fields(engine::FieldVisitor& v) { (void)v; }

}  // namespace game
