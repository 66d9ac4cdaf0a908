// The front most code uses to hand work to the main thread.
#pragma once

#include "foundation/scheduling/next_frame_call.h"

namespace Kedo {

class MainThreadDispatcher {
 public:
  static void Enqueue(NextFrameCall::Action action) { NextFrameCall::Add(std::move(action)); }
};

}  // namespace Kedo
