#include "engine/backend/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/engine.h"
#include "engine/core/frame_hooks.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/svg_texture.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/screen.h"

namespace engine::detail {

namespace {
SdlWindow* openWindow = nullptr;
constexpr int kDefaultFrameCap = 60;
// Full screen the desktop way: the window covers the screen at the desktop's own resolution.
constexpr Uint32 kCoverDesktop = SDL_WINDOW_FULLSCREEN_DESKTOP;

void PumpOpenWindow() {
  if (openWindow) openWindow->PumpEvents();
}

const bool hooked = [] {
  FrameHooks::Set(FrameHook::kWindowEvents, &PumpOpenWindow);
  return true;
}();

// A window's pictures come and go in blocks of megabytes (a room's rasters and copies, freed
// when the next room shows). glibc serves blocks that size from the heap once a freed one has
// raised its threshold, and a heap gives back only its top; a fixed threshold keeps every
// such block in a mapping of its own, returned to the system when freed.
void GiveBigBlocksBackAtOnce() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

bool NonEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}
}  // namespace

bool HasDisplay() { return NonEmpty("DISPLAY") || NonEmpty("WAYLAND_DISPLAY"); }

SdlWindow* SdlWindow::current() { return openWindow; }

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  if (openWindow) {
    error = "a window is open already";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // When the named display is not there SDL falls back to a driver that shows nothing; a
  // window nobody sees is no window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool invisible =
      driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev";
  if (invisible && !(options.allowInvisibleDriver && !driver.empty())) {
    error = "SDL found no display, only its invisible '" + driver + "' video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // SDL would show the surface through a GPU texture even where the window system takes the
  // pixels directly; on X11 it takes them directly (shared memory), with no GL driver loaded.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  GiveBigBlocksBackAtOnce();
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullScreen ? kCoverDesktop : 0u);
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!window->window_) {
    error = SDL_GetError();
    return nullptr;  // the destructor closes the video subsystem again
  }
  window->fullScreen_ = options.fullScreen;
  window->windowedWidth_ = options.width;
  window->windowedHeight_ = options.height;
  Screen::SetFullScreen(options.fullScreen);
  if (!options.iconFile.empty()) window->SetIcon(options.iconFile);
  if (!SDL_GetWindowSurface(window->window_)) {
    error = SDL_GetError();
    return nullptr;
  }
  auto painter = std::make_unique<SpanPainter>(window->buffer_);
  window->painter_ = painter.get();
  window->scene_ = std::make_unique<SceneRenderer>(std::move(painter));
  window->FollowOutputSize();
  openWindow = window.get();
  Pictures::SetTarget(window.get());
  Application::SetHeadless(false);
  return window;
}

SdlWindow::~SdlWindow() {
  if (openWindow == this) {
    openWindow = nullptr;
    Pictures::SetTarget(nullptr);
  }
  scene_.reset();
  if (window_) SDL_DestroyWindow(window_);  // and its surface with it
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* SdlWindow::rendererName() const { return "software painter into the window surface"; }

void SdlWindow::FollowOutputSize() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width > 0 && height > 0) Screen::SetSize(width, height);
}

void SdlWindow::SetIcon(const std::string& file) {
  std::string error;
  const std::unique_ptr<SvgTexture> picture = SvgTexture::FromFile(file, error);
  if (!picture) {
    Debug::LogWarning("The window has no icon: cannot read " + file +
                      (error.empty() ? "" : ": " + error));
    return;
  }
  // SDL keeps a copy of the icon, so the surface only lends it the pixels for this call.
  const std::vector<uint8_t>& rgba = picture->pixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), picture->width(), picture->height(), 32,
      picture->width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Debug::LogWarning(std::string("The window has no icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  FollowFullScreen();
}

// The game (or the F11 key) asks through Screen::fullScreen; the window follows once per frame.
void SdlWindow::FollowFullScreen() {
  const bool wanted = Screen::fullScreen();
  if (wanted == fullScreen_) return;
  if (wanted) NoteWindowedSize();
  if (SDL_SetWindowFullscreen(window_, wanted ? kCoverDesktop : 0u) != 0) {
    Debug::LogWarning(std::string("Cannot change the window's full-screen state: ") +
                      SDL_GetError());
    Screen::SetFullScreen(fullScreen_);
    return;
  }
  fullScreen_ = wanted;
  // Back from full screen at the size the player had, whatever the window manager restores.
  if (!wanted) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  FollowOutputSize();
}

// The size to remember: the window's own while it is windowed, else the one it had just before
// it went full screen. Read from SDL rather than from resize events, since the events of a
// switch arrive after the switch itself.
void SdlWindow::NoteWindowedSize() {
  if (fullScreen_) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width > 0 && height > 0) {
    windowedWidth_ = width;
    windowedHeight_ = height;
  }
}

int SdlWindow::windowedWidth() {
  NoteWindowedSize();
  return windowedWidth_;
}

int SdlWindow::windowedHeight() {
  NoteWindowedSize();
  return windowedHeight_;
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
  Engine* engine = Engine::Current();
  switch (event.type) {
    case SDL_QUIT:
      if (engine) engine->RequestQuit();
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event);
      return;
    // A phone sending the game to the background and back.
    case SDL_APP_WILLENTERBACKGROUND:
      if (engine) engine->PostApplicationPause(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      if (engine) engine->PostApplicationPause(false);
      return;
    default:
      break;
  }
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const float scale = windowWidth > 0
                          ? static_cast<float>(Screen::width()) / static_cast<float>(windowWidth)
                          : 1.0f;
  ForwardInputEvent(event, Screen::width(), Screen::height(), scale);
}

void SdlWindow::HandleWindowEvent(const SDL_Event& event) {
  Engine* engine = Engine::Current();
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      FollowOutputSize();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      if (engine) engine->PostApplicationPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (minimized_ && engine) engine->PostApplicationPause(false);
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (engine) engine->PostApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      ResetFingers();
      if (engine) engine->PostApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (engine) engine->RequestQuit();
      break;
    default:
      break;
  }
}

void SdlWindow::PaceFrame() {
  using Clock = std::chrono::steady_clock;
  const int target = Application::targetFrameRate();
  const int rate = target > 0 ? target : kDefaultFrameCap;
  const auto due = frameStart_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / rate));
  const auto now = Clock::now();
  if (due > now) std::this_thread::sleep_for(due - now);
  frameStart_ = due > now ? due : now;
}

bool SdlWindow::WantsPicture(bool /*requested*/) { return !minimized_; }

// The picture is drawn at the surface's size, which follows the window's (SDL makes a new
// surface after a resize or a switch to full screen, and hands it out here).
SceneRenderer* SdlWindow::BeginPicture(int& width, int& height) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
  width = surface->w;
  height = surface->h;
  if (buffer_.width != width || buffer_.height != height) {
    buffer_.width = width;
    buffer_.height = height;
    buffer_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  }
  return scene_.get();
}

Picture SdlWindow::ReadPicture() {
  Picture picture;
  picture.width = buffer_.width;
  picture.height = buffer_.height;
  // The buffer's bytes are R, G, B, A already.
  picture.rgba.resize(buffer_.pixels.size() * 4);
  std::memcpy(picture.rgba.data(), buffer_.pixels.data(), picture.rgba.size());
  return picture;
}

bool SdlWindow::CopyToSurface(SDL_Surface& surface) {
  const Uint32 layout = surface.format->format;
  // X11 and most desktops hand out 32-bit surfaces with blue in the lowest byte: swap red and
  // blue in one pass. Anything else goes through SDL's converter.
  if (layout == SDL_PIXELFORMAT_RGB888 || layout == SDL_PIXELFORMAT_ARGB8888) {
    for (int y = 0; y < buffer_.height; ++y) {
      const uint32_t* from = buffer_.Row(y);
      auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                             static_cast<ptrdiff_t>(y) * surface.pitch);
      for (int x = 0; x < buffer_.width; ++x) {
        const uint32_t p = from[x];
        to[x] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
      }
    }
    return true;
  }
  return SDL_ConvertPixels(buffer_.width, buffer_.height, SDL_PIXELFORMAT_RGBA32,
                           buffer_.pixels.data(), buffer_.width * 4, layout, surface.pixels,
                           surface.pitch) == 0;
}

Picture SdlWindow::ShownPicture() {
  Picture picture;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return picture;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.rgba.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
  const bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0) return Picture();
  const bool converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format,
                                           surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                                           picture.rgba.data(), surface->w * 4) == 0;
  if (locked) SDL_UnlockSurface(surface);
  return converted ? picture : Picture();
}

void SdlWindow::EndPicture() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // A resize between drawing and showing: the next picture has the new size.
  if (!surface || surface->w != buffer_.width || surface->h != buffer_.height) return;
  const bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0) return;
  const bool copied = CopyToSurface(*surface);
  if (locked) SDL_UnlockSurface(surface);
  if (!copied || SDL_UpdateWindowSurface(window_) != 0) {
    if (!surfaceFailed_)
      Debug::LogError(std::string("The window cannot show its picture: ") + SDL_GetError());
    surfaceFailed_ = true;
  }
}

}  // namespace engine::detail
