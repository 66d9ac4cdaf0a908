// Watches the same taps as its room and reports, as hint indices, which steps the child has just
// done. One per room scene, beside the room's hint controller, which listens to the reports.
#pragma once

#include <cstdint>
#include <vector>

#include "game/model/c_game_item.h"
#include "hints/callbacks.h"
#include "platform/event.h"
#include "platform/objects.h"

namespace game {

class AEventsHintsController : public engine::Behaviour {
 public:
  // The reports. Listeners may be added and removed from any thread.
  static engine::Event<int32_t>& tapOn();
  static engine::Event<const std::vector<int32_t>&>& tapOnMas();

  // The item latched by the current press.
  engine::Ref<C_GameItem> itemType;

  // A press latches the "GameItem" under the pointer; its release reports the item.
  void Update() override;

  // The room's reports for a tap on `item`; the base reports nothing.
  virtual void ButClick(GameItem item);

  static void PostEventTapOn(int32_t index);
  static void PostEventTapOn(const std::vector<int32_t>& indexes);

 protected:
  // Every index from `first` to `last`, both included.
  static std::vector<int32_t> Steps(int32_t first, int32_t last);
  // The report for the `count`-th tap on one item (0 = the first), counted on: the entry of
  // `reports` at that count, the last entry for every later tap.
  static void ReportCountedTap(int32_t& count, const std::vector<std::vector<int32_t>>& reports);
  // A report that only the first tap of a visit makes (the lamp): false once it was made.
  static bool Once(bool& made);
};

}  // namespace game
