// The signatures of the hint reports: one step done, or several at once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/delegate.h"

namespace game {

using CallbackInt = engine::Delegate<void(int32_t)>;
using CallbackIntMas = engine::Delegate<void(const std::vector<int32_t>&)>;

}  // namespace game
