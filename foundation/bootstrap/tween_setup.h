// Sets the tween library up for the application and ties it to the pause contract: on pause
// every running tween stops, on resume exactly those play again.
#pragma once

namespace Kedo {

class TweenSetup {
 public:
  // Start-up entry point (after the first scene).
  static void InitDefault();
  // How many tweens the last pause stopped and still waits to play again.
  static int pausedCount();
};

}  // namespace Kedo
