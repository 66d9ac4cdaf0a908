// The listener argument of a plug-in call.
#pragma once

#include <memory>
#include <string>

#include "platform/android.h"

namespace engine::detail {

// Argument 0 as a listener of `interfaceName`; anything else throws IllegalArgumentException,
// since a real plug-in could not call a listener of another type.
std::shared_ptr<AndroidJavaProxy> ListenerArg(const std::string& method, const JavaArgs& args,
                                              const char* interfaceName);

}  // namespace engine::detail
