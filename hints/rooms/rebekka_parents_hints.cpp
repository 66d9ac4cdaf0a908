/*
 * Registers the rabbit parents' hint pair and supplies its star key and its event, which the bear
 * parents' pair listens to as well.
 */
#include "hints/rooms/rebekka_parents_hints.h"

#include "game/rooms/c_main_game4.h"
#include "platform/scene.h"

namespace game {

NL_REGISTER_COMPONENT(RebekkaParentsHintsController, "custom");
NL_REGISTER_COMPONENT(RebekkaParentsEventsHintsController, "custom");

engine::Event<>& RebekkaParentsRoom::HintEvent() { return C_MainGame4::OnClickPapa(); }

// In a scene of another name the key is empty, and Hint1 leaves the star hidden.
std::string RebekkaParentsRoom::StarKey() {
  return engine::SceneManager::GetActiveScene().name() == "badRoomRebbecaParents"
             ? "badRoomRebbecaParents"
             : "";
}

}  // namespace game
