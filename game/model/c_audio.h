// The voiced phrases of a room: a start phrase when the room opens, and the completion step that
// says good night, marks the room finished and goes back to the house after the phrase.
#pragma once

#include <array>

#include "platform/event.h"

namespace game {

class C_Audio {
 public:
  static constexpr std::array<const char*, 4> ml_AudioStart = {
      "Already all are asleep, baby and you go to sleep", "It's late, it's time to sleep",
      "It's time to sleep", "Time to relax"};
  static constexpr std::array<const char*, 2> ml_AudioEnd = {"Good night", "Pleasant dreams"};
  static constexpr int _countOfComplete = 0;
  // The object of the room's scene that holds the pending return to the house.
  static constexpr const char* kPendingReturnName = "PendingReturnHome";

  // Raised when a room completes, at the start of its phrase (light switches listen).
  static engine::Event<>& OnEndPhrasePlayed();

  // Plays one start phrase from `start_with` on; the seconds it lasts. Adults pass 1, so they
  // never say the first.
  static float PlayRandomStartPhrase(int start_with);
  // Plays a completion phrase then the room's own clip; the seconds the two last.
  static float _PlayCompletePhrase();
  // The completion step of every room: phrase, return scheduled on real time (dropped when the
  // room's scene goes first), room marked finished and counted, listeners told.
  static void PlayCompletePhrase();
  // Back to the house, unless a scene change is already under way.
  static void OnReviewFinished();
};

}  // namespace game
