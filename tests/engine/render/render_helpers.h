// Small scenes for picture tests: a camera that shows 100 screen pixels per world unit on the
// default 1280x720 screen, and solid-colour sprites.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/picture.h"
#include "platform/camera.h"
#include "platform/objects.h"
#include "platform/rendering.h"

namespace engine::render_test {

using detail::Rgba8;

constexpr Rgba8 kBackground{10, 20, 40, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// At (0, 0, -10) looking along +z, orthographic size 3.6: the screen's centre is the world's
// origin and one unit is 100 pixels.
inline Camera* MakeCamera(const char* name = "Main Camera") {
  auto* go = GameObject::Create(name);
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0, 0, -10});
  auto* camera = go->AddComponent<Camera>();
  camera->SetOrthographicSize(3.6f);
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(
      Color(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1.0f));
  return camera;
}

// A texture of `width` x `height` pixels filled with `color`.
inline Texture2D* SolidTexture(int width, int height, Rgba8 color) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i)
    pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
  return new Texture2D(width, height, std::move(pixels));
}

// An object with a sprite of `widthPx` x `heightPx` texture pixels (100 per unit) at `position`.
inline SpriteRenderer* MakeSprite(const char* name, Vector3 position, Rgba8 color,
                                  int widthPx = 100, int heightPx = 100,
                                  Vector2 pivot = {0.5f, 0.5f}) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  auto* renderer = go->AddComponent<SpriteRenderer>();
  Texture2D* texture = SolidTexture(widthPx, heightPx, color);
  renderer->SetSprite(Sprite::CreateOwning(
      std::unique_ptr<Texture2D>(texture),
      Rect(0, 0, static_cast<float>(widthPx), static_cast<float>(heightPx)), pivot));
  return renderer;
}

inline std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
  return out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace engine::render_test

namespace engine::detail {
inline std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
  return render_test::operator<<(out, c);
}
}  // namespace engine::detail
