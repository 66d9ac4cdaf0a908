// Where pictures go: the window (every frame) or the off-screen surface (only when a picture
// is asked for). Phase 10 draws when the target wants a picture; requests are answered with
// the pixels of the picture drawn in that frame.
#pragma once

#include <chrono>
#include <functional>

#include "engine/render/picture.h"

struct SDL_Renderer;

namespace engine::detail {

class SceneRenderer;

class PictureTarget {
 public:
  virtual ~PictureTarget() = default;
  // Whether to draw this frame; `requested` says whether someone waits for the pixels.
  virtual bool WantsPicture(bool requested) = 0;
  // Prepares the output; null when it cannot draw now. Sizes follow Screen.
  virtual SceneRenderer* BeginPicture(int& width, int& height) = 0;
  // The pixels of what was drawn, read before the picture is shown.
  virtual Picture ReadPicture() = 0;
  // Shows the picture (a window presents it).
  virtual void EndPicture() = 0;
};

class Pictures {
 public:
  using Receiver = std::function<void(const Picture&)>;
  // The window sets itself; without one the off-screen surface is used.
  static void SetTarget(PictureTarget* target);
  static PictureTarget* target();
  // Asks for the picture of the next drawing (this frame's, when asked before phase 10).
  static void Request(Receiver receiver);
  static bool requested();
  // Draws now if the target wants a picture; the frame calls it in phase 10.
  static void DrawIfWanted();
  // How many pictures were drawn since the process state was last reset.
  static uint64_t drawnCount();
  // When the first of them was finished: shown in a window, or drawn and read off-screen
  // (before the pixels went to whoever asked, so a screenshot's file is not counted).
  static std::chrono::steady_clock::time_point firstFinished();
};

// The off-screen target, made on first use (headless runs and tests).
PictureTarget& OffscreenTarget();

}  // namespace engine::detail
