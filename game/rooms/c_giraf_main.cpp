#include "game/rooms/c_giraf_main.h"

#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_GirafMain, "custom");

namespace {
engine::Event<>& OnClickBoyEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickBoyEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });
engine::Ref<C_GirafMain>& Current() {
  static engine::Ref<C_GirafMain> current;
  return current;
}
NL_STATIC_RESET([] { Current() = {}; });
}  // namespace

engine::Event<>& C_GirafMain::OnClickBoy() { return OnClickBoyEvent(); }
engine::Event<>& C_GirafMain::OnGoBed() { return OnGoBedEvent(); }
C_GirafMain* C_GirafMain::instance() { return Current().get(); }

void C_GirafMain::Awake() { Current() = engine::Ref<C_GirafMain>(this); }

void C_GirafMain::OnDestroy() {
  if (Current().get() == this) Current() = {};
}

void C_GirafMain::Fields(engine::FieldVisitor& v) {
  v("ms_Dest", ms_Dest);
  v("ms_BoxBed", ms_BoxBed);
}

}  // namespace game
