// A finished picture read back from the renderer: RGBA pixels, rows from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return rgba.empty(); }
  // The pixel at screen point (x, y), origin bottom left like Input; transparent black outside.
  Rgba8 At(int x, int y) const;
  // Writes a PNG file (the folder must exist); false after logging why.
  bool SavePng(const std::string& path) const;
};

}  // namespace engine::detail
