/*
 * Reads the current full-screen state at each F11 press, so it keeps none itself.
 */
#include "app/full_screen_key.h"

#include "platform/input.h"
#include "platform/screen.h"

namespace app {

bool HandleFullScreenKey() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::F11)) return false;
  engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
  return true;
}

}  // namespace app
