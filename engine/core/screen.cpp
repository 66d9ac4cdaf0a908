#include "platform/screen.h"

#include "platform/static_state.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 160.0f;
  bool customSafeArea = false;
  Rect safeArea;
};
ScreenState state;
NL_STATIC_RESET([] { state = ScreenState(); });
}  // namespace

int Screen::width() { return state.width; }
int Screen::height() { return state.height; }
float Screen::dpi() { return state.dpi; }

Rect Screen::safeArea() {
  if (state.customSafeArea) return state.safeArea;
  return Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height));
}

void Screen::SetSize(int width, int height) {
  state.width = width > 0 ? width : 1;
  state.height = height > 0 ? height : 1;
}

void Screen::SetDpi(float dpi) { state.dpi = dpi; }

void Screen::SetSafeArea(const Rect& area) {
  state.customSafeArea = true;
  state.safeArea = area;
}

}  // namespace engine
