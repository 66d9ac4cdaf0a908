/*
 * Follows presses and releases and turns finished taps into hint reports. Update latches an item
 * and calls ButClick at the release; a derived class overrides that, picks the indices and sends
 * them with PostEventTapOn. Single indices and lists travel on two separate static events, so a
 * listener that wants every report has to subscribe to both.
 */
#include "hints/a_events_hints_controller.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/static_state.h"

namespace game {

namespace {

constexpr float kPickDistance = 50;

engine::Event<int32_t>& TapOnEvent() {
  static engine::Event<int32_t> event;
  return event;
}
engine::Event<const std::vector<int32_t>&>& TapOnMasEvent() {
  static engine::Event<const std::vector<int32_t>&> event;
  return event;
}
NL_STATIC_RESET([] {
  TapOnEvent().Clear();
  TapOnMasEvent().Clear();
});

}  // namespace

engine::Event<int32_t>& AEventsHintsController::tapOn() { return TapOnEvent(); }
engine::Event<const std::vector<int32_t>&>& AEventsHintsController::tapOnMas() {
  return TapOnMasEvent();
}

void AEventsHintsController::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (camera &&
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                 kPickDistance) &&
        hit.gameObject()->CompareTag("GameItem")) {
      if (auto* item = hit.gameObject()->GetComponent<C_GameItem>())
        itemType = engine::Ref<C_GameItem>(item);
    }
  }
  if (engine::Input::GetMouseButtonUp(0) && itemType) {
    const GameItem item = itemType->me_ItemType;
    // Emptied before ButClick runs, so the override starts with no press pending; the kind it
    // needs is already copied.
    itemType = {};
    ButClick(item);
  }
}

void AEventsHintsController::ButClick(GameItem /*item*/) {}

void AEventsHintsController::PostEventTapOn(int32_t index) { tapOn().Invoke(index); }

void AEventsHintsController::PostEventTapOn(const std::vector<int32_t>& indexes) {
  tapOnMas().Invoke(indexes);
}

std::vector<int32_t> AEventsHintsController::Steps(int32_t first, int32_t last) {
  std::vector<int32_t> steps;
  // Steps(2, 4) gives 2, 3, 4; a `first` above `last` gives an empty list.
  for (int32_t i = first; i <= last; ++i) steps.push_back(i);
  return steps;
}

void AEventsHintsController::ReportCountedTap(int32_t& count,
                                              const std::vector<std::vector<int32_t>>& reports) {
  if (reports.empty()) return;
  // With three reports, counts 0, 1 and 2 pick the entry of that number and a count of 5 picks
  // entry 2; a negative count is read as 0. The empty case must return earlier, because size() - 1
  // would wrap round to a huge index.
  const size_t at = std::min(static_cast<size_t>(std::max(count, 0)), reports.size() - 1);
  ++count;
  const std::vector<int32_t>& report = reports[at];
  // A report of one index goes out on the single event, anything else on the list event, an empty
  // report included.
  if (report.size() == 1)
    PostEventTapOn(report.front());
  else
    PostEventTapOn(report);
}

// Tests and marks in one call, so the caller's flag is already set when it acts on the true
// result.
bool AEventsHintsController::Once(bool& made) {
  if (made) return false;
  made = true;
  return true;
}

}  // namespace game
