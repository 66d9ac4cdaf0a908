// Axis-aligned 2D rectangle given by its corner (x, y) and size. Width and height may be
// negative; Contains and Overlaps treat such a rect as the area it spans.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/math/vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height)
      : x(x), y(y), width(width), height(height) {}
  constexpr Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // The min setters keep the opposite edge where it is; the others move or resize.
  constexpr void SetXMin(float value) {
    width = xMax() - value;
    x = value;
  }
  constexpr void SetYMin(float value) {
    height = yMax() - value;
    y = value;
  }
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMax(float value) { height = value - y; }
  constexpr void SetMin(Vector2 value) {
    SetXMin(value.x);
    SetYMin(value.y);
  }
  constexpr void SetMax(Vector2 value) {
    SetXMax(value.x);
    SetYMax(value.y);
  }
  constexpr void SetPosition(Vector2 value) {
    x = value.x;
    y = value.y;
  }
  constexpr void SetSize(Vector2 value) {
    width = value.x;
    height = value.y;
  }
  constexpr void SetCenter(Vector2 value) {
    x = value.x - width / 2.0f;
    y = value.y - height / 2.0f;
  }

  // True when the point lies inside: the lower edges belong to the rect, the upper ones do not.
  constexpr bool Contains(Vector2 point) const {
    const Rect r = Spanned();
    return point.x >= r.x && point.x < r.xMax() && point.y >= r.y && point.y < r.yMax();
  }
  // True when the two areas share more than an edge.
  constexpr bool Overlaps(Rect other) const {
    const Rect a = Spanned();
    const Rect b = other.Spanned();
    return b.xMax() > a.x && b.x < a.xMax() && b.yMax() > a.y && b.y < a.yMax();
  }

  // Exact comparison of the four fields.
  friend constexpr bool operator==(Rect, Rect) = default;
  std::string ToString() const;  // "(x:0.00, y:0.00, width:1.00, height:1.00)"

 private:
  // The same area with non-negative width and height.
  constexpr Rect Spanned() const {
    return {width < 0.0f ? x + width : x, height < 0.0f ? y + height : y,
            width < 0.0f ? -width : width, height < 0.0f ? -height : height};
  }
};

std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace engine
