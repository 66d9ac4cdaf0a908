/*
 * Registers the attic's two hint components and ties the shared parents' templates to the attic's
 * own tap event.
 */
#include "hints/rooms/giraffe_parents_hints.h"

#include "game/rooms/c_giraf_parents.h"

namespace game {

NL_REGISTER_COMPONENT(GiraffeParentsHintsController, "custom");
NL_REGISTER_COMPONENT(GiraffeParentsEventsHintsController, "custom");

engine::Event<>& GiraffeParentsRoom::HintEvent() { return C_GirafPArents::OnClickDad(); }

}  // namespace game
