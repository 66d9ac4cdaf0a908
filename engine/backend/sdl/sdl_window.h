// The desktop (and later Android) window: an SDL window, the target of every frame's picture,
// the source of input and of the application's pause, focus and quit. Pictures are drawn by the
// engine's software painter, as headless pictures are, and copied into the window's surface:
// the window shows the very pixels a screenshot holds, and needs neither a GPU driver nor a
// copy of every texture on one.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/render/picture_target.h"
#include "engine/render/software/span_painter.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace engine::detail {

struct WindowOptions {
  // A 19.5:9 phone held sideways.
  int width = 1560;
  int height = 720;
  std::string title = "Nightlight";
  bool fullScreen = false;  // opens covering the desktop
  std::string iconFile;     // an SVG drawn as the window's icon; empty for none
  // Opens on SDL's invisible drivers (dummy, offscreen) too: for tests, which read back what
  // the window shows.
  bool allowInvisibleDriver = false;
};

class SdlWindow final : public PictureTarget {
 public:
  // Opens the window, or returns null with `error` saying why (no display, no video driver, or
  // only a driver that shows nothing).
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The open window, or null.
  static SdlWindow* current();

  // Turns waiting SDL events into input, screen size and application events. Phase 2 calls it.
  void PumpEvents();
  // Waits out the rest of the frame, so the game runs at most at the target frame rate (60
  // when the game set none).
  void PaceFrame();
  // How pictures reach the window, for the log.
  const char* rendererName() const;
  // Whether the window covers the desktop now, and its size in the last moment it did not: what
  // a later run should open with.
  bool fullScreen() const { return fullScreen_; }
  int windowedWidth();
  int windowedHeight();

  bool WantsPicture(bool requested) override;
  SceneRenderer* BeginPicture(int& width, int& height) override;
  Picture ReadPicture() override;
  void EndPicture() override;
  // What the window's surface holds now, R, G, B, A with rows from the top (alpha opaque where
  // the surface has none): what the window shows of the last picture.
  Picture ShownPicture();

 private:
  SdlWindow() = default;
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event);
  void FollowOutputSize();
  void FollowFullScreen();
  void NoteWindowedSize();
  void SetIcon(const std::string& file);
  // Copies the drawn picture into the window's surface, in the surface's pixel layout.
  bool CopyToSurface(SDL_Surface& surface);

  SDL_Window* window_ = nullptr;
  PixelBuffer buffer_;
  std::unique_ptr<SceneRenderer> scene_;  // paints into buffer_
  SpanPainter* painter_ = nullptr;        // scene_'s
  bool minimized_ = false;
  bool surfaceFailed_ = false;  // said once
  bool fullScreen_ = false;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
};

// True when the environment names a display (X11 or Wayland) a window could open on.
bool HasDisplay();

}  // namespace engine::detail
