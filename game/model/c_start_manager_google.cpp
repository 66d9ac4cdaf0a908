/*
 * Registers the component; its behaviour is the inline Awake.
 */
#include "game/model/c_start_manager_google.h"

namespace game {
NL_REGISTER_COMPONENT(C_StartManagerGoogle, "custom");
}  // namespace game
