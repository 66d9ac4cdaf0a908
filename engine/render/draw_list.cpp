/*
 * Records the clip rectangles that quads refer to and keeps the process-wide list of overlay
 * drawers. The clip stack holds indices into `clips_`; a pop shortens the stack but leaves the
 * rectangle in place, since quads already added still point to it.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <utility>

namespace engine::detail {

namespace {
std::vector<std::pair<int, OverlayDrawers::Drawer>>& Drawers() {
  static std::vector<std::pair<int, OverlayDrawers::Drawer>> drawers;
  return drawers;
}
}  // namespace

void DrawList::PushClip(Rect rect) {
  if (!clipStack_.empty()) {
    const Rect& outer = clips_[static_cast<size_t>(clipStack_.back())];
    const float xMin = std::max(rect.x, outer.x), yMin = std::max(rect.y, outer.y);
    const float xMax = std::min(rect.x + rect.width, outer.x + outer.width);
    const float yMax = std::min(rect.y + rect.height, outer.y + outer.height);
    // Clips that do not overlap end up with zero size, not a negative one: an outer span of 0 to
    // 100 and a rect starting at 120 give 100 - 120, so width 0.
    rect = Rect(xMin, yMin, std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin));
  }
  clips_.push_back(rect);
  clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void OverlayDrawers::Add(int order, Drawer drawer) {
  auto& drawers = Drawers();
  drawers.emplace_back(order, drawer);
  // Being stable, the sort keeps drawers of equal order in the order they were added.
  std::stable_sort(drawers.begin(), drawers.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

void OverlayDrawers::DrawAll(DrawList& list) {
  for (const auto& entry : Drawers()) entry.second(list);
}

}  // namespace engine::detail
