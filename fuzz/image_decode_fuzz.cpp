// Picture bytes from outside (downloaded icons, cached files): any bytes must decode to a
// well-formed texture or be refused with a log line, never crash or ask for unbounded memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/image_codec.h"
#include "platform/log.h"
#include "platform/rendering.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  engine::Texture2D texture(2, 2);
  if (!texture.LoadImage(std::span<const uint8_t>(data, size))) {
    if (texture.width() != 2 || texture.height() != 2) std::abort();
    return 0;
  }
  const size_t expected =
      static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
  if (texture.width() <= 0 || texture.width() > engine::detail::kMaxImageSide ||
      texture.pixels().size() != expected) {
    std::abort();
  }
  return 0;
}
