// Headless pictures: the software renderer drawing into an RGBA surface the size of the Screen.
// The software renderer gives the same pixels on every run and every machine.
#include <SDL2/SDL.h>

#include <memory>

#include "engine/render/picture_target.h"
#include "engine/render/scene_renderer.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace engine::detail {

namespace {

class Offscreen final : public PictureTarget {
 public:
  ~Offscreen() override { Release(); }

  bool WantsPicture(bool requested) override { return requested; }

  SceneRenderer* BeginPicture(int& width, int& height) override {
    width = Screen::width();
    height = Screen::height();
    if (!surface_ || surface_->w != width || surface_->h != height) {
      Release();
      if (!Make(width, height)) return nullptr;
    }
    return scene_.get();
  }

  Picture ReadPicture() override {
    Picture picture;
    picture.width = surface_->w;
    picture.height = surface_->h;
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4);
    return picture;
  }

  void EndPicture() override {}

 private:
  bool Make(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
      Debug::LogError(std::string("Headless pictures: cannot make an off-screen renderer: ") + SDL_GetError());
      Release();
      return false;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_);
    return true;
  }

  void Release() {
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
};

std::unique_ptr<Offscreen> offscreen;
NL_STATIC_RESET([] { offscreen.reset(); });

}  // namespace

PictureTarget& OffscreenTarget() {
  if (!offscreen) offscreen = std::make_unique<Offscreen>();
  return *offscreen;
}

}  // namespace engine::detail
