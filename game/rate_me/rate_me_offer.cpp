/*
 * Narrows the base offer to a fixed set of room scenes and to two moments in the run, using the
 * completion count kept by C_Start.
 */
#include "game/rate_me/rate_me_offer.h"

#include "game/model/c_start.h"

namespace game {

NL_INITIALIZE_SCENE_OFFER(RateMeOffer);

RateMeOffer::RateMeOffer()
    : rate_me_after_end{"lighthouse",
                        "GiraffParentsRoom",
                        "GiraffGirlRoom",
                        "GiraffBoyRoom",
                        "badRoomRebbecaParents",
                        "badRoomRebbeca",
                        "badRoomParents",
                        "badRoom",
                        "aquarium"} {}

bool RateMeOffer::CanBeShown(const std::string& current_scene) {
  if (!Kedo::RataMeBaseOffer::CanBeShown(current_scene)) return false;
  const int completions = C_Start::countMiniGame();
  // Exact matches, not thresholds: 3 and 8 pass, while 4 to 7 and 9 onwards do not.
  return completions == 3 || completions == 8;
}

}  // namespace game
