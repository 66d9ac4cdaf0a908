/*
 * Forwards clicks to PauseManager: one button sets a fixed pause state, the other flips the
 * current one.
 */
#include "foundation/pause/pause_buttons.h"

#include "foundation/pause/pause_manager.h"

namespace Kedo {

NL_REGISTER_COMPONENT(PauseButton, "Kedo");
NL_REGISTER_COMPONENT(PauseToggleButton, "Kedo");

void PauseButton::OnButtonClick() { PauseManager::SetPause(pause_); }
void PauseToggleButton::OnButtonClick() { PauseManager::TogglePause(); }

}  // namespace Kedo
