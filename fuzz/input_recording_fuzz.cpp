// Feeds arbitrary bytes to the input-recording reader (--replay-input): no crash, and a file
// it takes has events in frame order within the limits the format sets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/input/input_recording.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  engine::detail::InputReplay replay;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!replay.Parse(text, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  int previous = 1;
  for (const auto& entry : replay.entries()) {
    if (entry.frame < previous) std::abort();
    previous = entry.frame;
  }
  if (replay.lastFrame() < previous) std::abort();
  return 0;
}
