#include "game/rooms/c_giraf_parents.h"

#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_GirafPArents, "custom");

namespace {
engine::Event<>& OnClickDadEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickDadEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });
}  // namespace

engine::Event<>& C_GirafPArents::OnClickDad() { return OnClickDadEvent(); }
engine::Event<>& C_GirafPArents::OnGoBed() { return OnGoBedEvent(); }

void C_GirafPArents::Fields(engine::FieldVisitor& v) { (void)v; }

}  // namespace game
