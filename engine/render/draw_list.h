// What the UI (and anything else drawn over the world) hands the renderer: textured or plain
// quads in screen pixels, in drawing order, with optional clipping.
//
// Screen coordinates are pixels with the origin at the bottom left, like Input and RectTransform.
// The renderer turns them into the backend's top-left convention.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine {
class Texture2D;
}

namespace engine::detail {

struct DrawQuad {
  const Texture2D* texture = nullptr;  // null: a plain quad in `color`
  Rect source;                   // texture pixels, origin bottom left (ignored without texture)
  Rect target;                   // screen pixels, origin bottom left
  Color color = Color::white();  // multiplies the texture; alpha included
  float rotationDegrees = 0.0f;  // counter-clockwise about `pivot`
  Vector2 pivot;                 // screen pixels
  bool flipX = false;
  bool flipY = false;
  int clip = -1;  // index into DrawList::clips(), -1 = none
};

class DrawList {
 public:
  void Clear() {
    quads_.clear();
    clips_.clear();
    clipStack_.clear();
  }
  // Quads added until the matching PopClip are cut to `rect` (intersected with any outer clip).
  void PushClip(Rect rect);
  void PopClip();
  void Add(DrawQuad quad) {
    quad.clip = clipStack_.empty() ? -1 : clipStack_.back();
    quads_.push_back(quad);
  }
  const std::vector<DrawQuad>& quads() const { return quads_; }
  const std::vector<Rect>& clips() const { return clips_; }

 private:
  std::vector<DrawQuad> quads_;
  std::vector<Rect> clips_;
  std::vector<int> clipStack_;
};

// Layers drawn over the cameras' sprites, in ascending order (canvases by sorting order, then the
// immediate-mode GUI). Each drawer appends its quads when a picture is made.
class OverlayDrawers {
 public:
  using Drawer = void (*)(DrawList& list);
  static void Add(int order, Drawer drawer);
  static void DrawAll(DrawList& list);
};

}  // namespace engine::detail
