/*
 * Registers the bear parents' hint pair and supplies the event and star key that the shared
 * templates ask for.
 */
#include "hints/rooms/murra_parents_hints.h"

#include "game/rooms/c_main_game4.h"
#include "platform/scene.h"

namespace game {

NL_REGISTER_COMPONENT(MurraParentsHintsController, "custom");
NL_REGISTER_COMPONENT(MurraParentsEventsHintsController, "custom");

engine::Event<>& MurraParentsRoom::HintEvent() { return C_MainGame4::OnClickPapa(); }

// An empty key makes Hint1 return before it touches the star; tap reports do not depend on it.
std::string MurraParentsRoom::StarKey() {
  return engine::SceneManager::GetActiveScene().name() == "badRoomParents" ? "badRoomParents" : "";
}

}  // namespace game
