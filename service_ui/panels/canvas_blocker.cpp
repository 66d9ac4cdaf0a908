/*
 * Static events shared by all blockers pass on enabling, disabling and taps, so listeners need no
 * blocker instance to subscribe; the update button only switches its own object off.
 */
#include "service_ui/panels/canvas_blocker.h"

#include "platform/static_state.h"

namespace Kedo {

NL_REGISTER_COMPONENT(CanvasBlocker, "Kedo");
NL_REGISTER_COMPONENT(UpdateAppButton, "Kedo");

namespace {
struct BlockerEvents {
  SafeEvent<void(bool)> locked;
  SafeEvent<void()> click;
};
BlockerEvents& Events() {
  static BlockerEvents events;
  return events;
}
// Assigning a fresh struct drops all listeners at once, so none is carried past a static reset.
NL_STATIC_RESET([] { Events() = BlockerEvents(); });
}  // namespace

SafeEvent<void(bool)>& CanvasBlocker::OnCanvasLocked() { return Events().locked; }
SafeEvent<void()>& CanvasBlocker::OnClick() { return Events().click; }

void CanvasBlocker::OnEnable() { Events().locked.Invoke(true); }
void CanvasBlocker::OnDisable() { Events().locked.Invoke(false); }
void CanvasBlocker::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  Events().click.Invoke();
}

void UpdateAppButton::Awake() { gameObject()->SetActive(false); }

}  // namespace Kedo
