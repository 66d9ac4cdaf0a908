// Buttons over the pause state.
#pragma once

#include "foundation/controls/pointer_click_base.h"

namespace Kedo {

// Pauses (pause_ true) or resumes the game when clicked.
class PauseButton : public ButtonClickHandler {
 public:
  bool pause_ = false;
  void Fields(engine::FieldVisitor& v) override {
    ButtonClickHandler::Fields(v);
    v("pause_", pause_);
  }

 protected:
  void OnButtonClick() override;
};

// Toggles the game's pause when clicked.
class PauseToggleButton : public ButtonClickHandler {
 protected:
  void OnButtonClick() override;
};

}  // namespace Kedo
