// Any bytes as a video's sidecar: a length in range or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/device/video_sidecar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto seconds = engine::detail::ParseVideoSidecar(
      std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (seconds ? (*seconds < 0 || *seconds > 3600) : error.empty()) std::abort();
  return 0;
}
