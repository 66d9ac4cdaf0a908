// Full-screen video: the splash film and other clips that take over the screen.
//
// The desktop stand-in decodes nothing: it shows the background colour for the video's length
// and logs the request. The renderer asks isPlaying() and backgroundColor() each frame.
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/objects/enum_names.h"

namespace engine {

enum class VideoControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class VideoScalingMode { None, AspectFit, AspectFill, Fill };

class FullScreenVideo {
 public:
  // Plays `path` (a relative path inside Application::streamingAssetsPath(); absolute paths and
  // ".." are refused with the error "Full-screen video refused: <path>: ...") over
  // `background`. The length comes from the sidecar "<video>.json" ({"duration": seconds}),
  // else defaultDuration(). Logs "Full-screen video <path>: <seconds> s"; a missing file logs
  // the error "Full-screen video not found: <path>" and returns false. Replaces a playing video.
  static bool Play(const std::string& path, Color background, VideoControlMode controls,
                   VideoScalingMode scaling);
  // True from Play until the video's length of unscaled time has passed or Stop.
  static bool isPlaying();
  static void Stop();

  // What the renderer draws while playing.
  static Color backgroundColor();
  static VideoControlMode controlMode();
  static VideoScalingMode scalingMode();
  // The resolved file of the current or last video; empty before the first.
  static std::string path();
  // The current or last video's length in seconds.
  static double duration();

  // The length of a video without a usable sidecar; 3 s unless set.
  static double defaultDuration();
  static void SetDefaultDuration(double seconds);
};

}  // namespace engine

NL_ENUM_NAMES(engine::VideoControlMode, Full, Minimal, CancelOnInput, Hidden);
NL_ENUM_NAMES(engine::VideoScalingMode, None, AspectFit, AspectFill, Fill);
