// The start-up splash video, when the project settings name one.
#pragma once

namespace Kedo {

class SplashMovie {
 public:
  // Start-up entry point (before the first scene): plays splash_video_path full screen over
  // white, controls hidden, scaled to fill keeping its aspect. An empty path does nothing.
  static void Play();
};

}  // namespace Kedo
