// The analytics state that scene changes and the game set and the analytics service reads:
// the game mode appended to screen names. It lives here, below all of them.
#pragma once

namespace Kedo {

class AnalyticsInterop {
 public:
  // When > 0, appended to screen names as "_" + value.
  static int game_mode();
  static void SetGameMode(int mode);
};

}  // namespace Kedo
