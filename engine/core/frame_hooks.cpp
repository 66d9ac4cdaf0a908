/*
 * Stores the hooks and recounts from scratch, after each change, the span of places that Run walks
 * for every phase.
 */
#include "engine/core/frame_hooks.h"

namespace engine::detail {

void FrameHooks::Set(FrameHook place, Hook hook) {
  hooks_[static_cast<int>(place)] = hook;
  Recount();
}

void FrameHooks::Recount() {
  ranges_ = {};
  for (int i = 0; i < kHookCount; ++i) {
    if (!hooks_[i]) continue;
    Range& r = ranges_[static_cast<int>(PhaseOf(static_cast<FrameHook>(i)))];
    // An `end` of 0 marks a phase with no hook found yet.
    if (r.end == 0) r.first = static_cast<uint8_t>(i);
    r.end = static_cast<uint8_t>(i + 1);
  }
}

}  // namespace engine::detail
