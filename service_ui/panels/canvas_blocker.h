// Small service pieces: a screen-wide input blocker that tells whoever listens while it is up
// and when it is tapped, and the update button that stays hidden until asked for.
#pragma once

#include "foundation/scheduling/safe_event.h"
#include "platform/ui.h"

namespace Kedo {

class CanvasBlocker : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  // True while a blocker is enabled, false when it is disabled.
  static SafeEvent<void(bool)>& OnCanvasLocked();
  // A tap on a blocker.
  static SafeEvent<void()>& OnClick();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Hides its object when it is created; whoever knows of an update shows it.
class UpdateAppButton : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace Kedo
