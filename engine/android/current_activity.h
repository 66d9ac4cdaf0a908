// Recognising the app's activity among bridge arguments.
#pragma once

#include "platform/android.h"

namespace engine::detail {

// True when `value` is the app's activity, as the player class hands it out.
bool IsCurrentActivity(const JavaValue& value);

}  // namespace engine::detail
