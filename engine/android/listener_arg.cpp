/*
 * Checks that the first argument of a plug-in call is a proxy for the expected Java interface.
 */
#include "engine/android/listener_arg.h"

#include "engine/android/simulated_java.h"

namespace engine::detail {

std::shared_ptr<AndroidJavaProxy> ListenerArg(const std::string& method, const JavaArgs& args,
                                              const char* interfaceName) {
  auto listener = Arg<JavaValue::Proxy>(method, args, 0);
  // The names must match exactly, and proxies store theirs with dots, so `interfaceName` needs
  // dots too.
  if (!listener || listener->javaInterface() != interfaceName) {
    ThrowIllegalArgument(method + " needs a " + std::string(interfaceName));
  }
  return listener;
}

}  // namespace engine::detail
