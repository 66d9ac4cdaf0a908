// Feeds arbitrary bytes to the HTML colour parser: it must never crash, and whatever it accepts
// must be one of the four hex forms and format back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/math/color.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Color color(0.25f, 0.5f, 0.75f, 1.0f);
  if (!engine::TryParseHtmlString(text, color)) {
    if (!(color == engine::Color(0.25f, 0.5f, 0.75f, 1.0f))) std::abort();
    return 0;
  }
  if (size != 4 && size != 5 && size != 7 && size != 9) std::abort();
  engine::Color again;
  if (!engine::TryParseHtmlString("#" + engine::ToHtmlStringRGBA(color), again) ||
      !(again == color)) {
    std::abort();
  }
  return 0;
}
