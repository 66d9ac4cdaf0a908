// Headless pictures: the software painter drawing into an RGBA buffer the size of the Screen.
// It gives the same pixels on every run and every machine.
#include <cstring>
#include <memory>

#include "engine/render/picture_target.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/software/span_painter.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace engine::detail {

namespace {

class Offscreen final : public PictureTarget {
 public:
  bool WantsPicture(bool requested) override { return requested; }

  SceneRenderer* BeginPicture(int& width, int& height) override {
    width = Screen::width();
    height = Screen::height();
    if (width <= 0 || height <= 0) return nullptr;
    if (!scene_ || buffer_.width != width || buffer_.height != height) {
      scene_.reset();  // its painter holds the buffer
      buffer_.width = width;
      buffer_.height = height;
      buffer_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
      scene_ = std::make_unique<SceneRenderer>(std::make_unique<SpanPainter>(buffer_));
    }
    return scene_.get();
  }

  Picture ReadPicture() override {
    Picture picture;
    picture.width = buffer_.width;
    picture.height = buffer_.height;
    // The buffer's bytes are R, G, B, A already.
    picture.rgba.resize(buffer_.pixels.size() * 4);
    std::memcpy(picture.rgba.data(), buffer_.pixels.data(), picture.rgba.size());
    return picture;
  }

  void EndPicture() override {}

 private:
  PixelBuffer buffer_;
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
