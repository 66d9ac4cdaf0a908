// Covers a control with a picture while there is no connection. Refreshed when enabled and then
// every second of game time; a press on it while offline selects it, so the control under it
// does not react.
#pragma once

#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/ui.h"

namespace Kedo {

class NoInternetPlug : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  static constexpr float refresh_rate = 1.0f;

  // The object covering the control.
  engine::Ref<engine::GameObject> plug;
  // Only where asset bundles are stored (the project settings say so).
  bool forAssetBundlesOnly = false;
  engine::RoutineHandle action;

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void Fields(engine::FieldVisitor& v) override;

  // The plug is shown exactly while there is no connection.
  void Refresh();
};

}  // namespace Kedo
