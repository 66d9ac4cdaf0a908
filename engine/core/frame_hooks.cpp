#include "engine/core/frame_hooks.h"

#include <algorithm>

namespace engine::detail {

void FrameHooks::Add(FramePhase phase, Hook hook) {
  auto& list = hooks_[static_cast<int>(phase)];
  if (hook && std::find(list.begin(), list.end(), hook) == list.end()) list.push_back(hook);
}

}  // namespace engine::detail
