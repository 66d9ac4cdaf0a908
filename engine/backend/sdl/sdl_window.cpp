#include "engine/backend/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/engine.h"
#include "engine/core/frame_hooks.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sdl_quad_painter.h"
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
  if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    error = "SDL found no display, only its invisible '" + driver + "' video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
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
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!window->renderer_)
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!window->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window->renderer_, &info);
  window->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  window->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  window->scene_ =
      std::make_unique<SceneRenderer>(std::make_unique<SdlQuadPainter>(window->renderer_));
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
  scene_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* SdlWindow::rendererName() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return info.name ? info.name : "unknown";
}

void SdlWindow::FollowOutputSize() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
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
  // With vsync the display paces the game, unless the game asked for a rate of its own.
  if (target > 0 || !vsync_ || minimized_) {
    const int rate = target > 0 ? target : kDefaultFrameCap;
    const auto due = frameStart_ + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(1.0 / rate));
    const auto now = Clock::now();
    if (due > now) std::this_thread::sleep_for(due - now);
    frameStart_ = due > now ? due : now;
    return;
  }
  frameStart_ = Clock::now();
}

bool SdlWindow::WantsPicture(bool /*requested*/) { return !minimized_; }

SceneRenderer* SdlWindow::BeginPicture(int& width, int& height) {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return width > 0 && height > 0 ? scene_.get() : nullptr;
}

Picture SdlWindow::ReadPicture() {
  Picture picture;
  SDL_GetRendererOutputSize(renderer_, &picture.width, &picture.height);
  picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(),
                           picture.width * 4) != 0) {
    Debug::LogError(std::string("Screenshot: cannot read the window's pixels: ") + SDL_GetError());
    picture = Picture();
  }
  return picture;
}

void SdlWindow::EndPicture() { SDL_RenderPresent(renderer_); }

}  // namespace engine::detail
