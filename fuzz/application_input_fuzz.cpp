// Feeds arbitrary bytes to the --platform reader and OpenURL's address check: no crash, a
// refused name leaves the value alone, and a headless run never starts a browser.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto platform = static_cast<engine::RuntimePlatform>(-1);
  if (!engine::Application::ParsePlatformName(text, platform)) {
    if (platform != static_cast<engine::RuntimePlatform>(-1)) std::abort();
  } else if (size > 7) {
    std::abort();
  }
  engine::Application::SetHeadless(true);
  engine::Application::OpenURL(std::string(text));
  return 0;
}
