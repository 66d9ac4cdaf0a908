/*
 * Registers the tappable C_ButtonType component; its methods are inline in the header.
 */
#include "game/menu/c_button_type.h"

namespace game {
NL_REGISTER_COMPONENT(C_ButtonType, "custom");
}  // namespace game
