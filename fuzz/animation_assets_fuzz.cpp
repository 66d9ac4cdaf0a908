// Animator controllers, animation clips and skeletons from outside: any bytes must give clear
// log lines or data, never a crash. The first byte picks the format.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/clip_data.h"
#include "engine/anim/controller_data.h"
#include "engine/anim/skeleton_data_reader.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      (void)engine::detail::ParseControllerText(text, "fuzz.controller.json");
      break;
    case 1: {
      auto clip = engine::detail::ParseClipText(text, "fuzz.anim.json");
      // Sampling times must stay inside the clip whatever the file said.
      if (clip) (void)engine::detail::ClipTime(*clip, 12345.0f);
      break;
    }
    default:
      (void)engine::detail::ParseSkeletonText(text, "fuzz.skeleton.json");
      break;
  }
  return 0;
}
