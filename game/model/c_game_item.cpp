/*
 * Registers the item marker and the enumeration holder as components.
 */
#include "game/model/c_game_item.h"

namespace game {
NL_REGISTER_COMPONENT(C_GameItem, "custom");
NL_REGISTER_COMPONENT(C_Enums, "custom");
}  // namespace game
