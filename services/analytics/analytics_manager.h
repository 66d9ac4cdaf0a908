// The analytics front of the framework. So far only what the scene management calls: screen
// names and the game mode appended to them (kept in foundation/shared/ for the lower modules).
#pragma once

#include <string_view>

namespace Kedo {

class AnalyticsManager {
 public:
  // When > 0, appended to screen names as "_" + value.
  static int game_mode();
  static void SetGameMode(int mode);
  // One event with the field "message" = value (no fields for an empty value).
  static void Log(std::string_view event_name, std::string_view value);
};

}  // namespace Kedo
