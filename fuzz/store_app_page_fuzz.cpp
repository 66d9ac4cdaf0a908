// An Android store page: whatever the bytes, the record read from it holds valid UTF-8, a short
// description, an https icon and a developer id only in its safe form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/store/store_page_parser.h"

namespace {
bool ValidUtf8(std::string_view text) { return Kedo::StorePages::DecodeUtf8(text) == text; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto page = Kedo::StorePages::ParseAndroidAppPage(bytes, {});
  if (!ValidUtf8(page.text)) __builtin_trap();
  if (!page.info) return 0;
  const auto& info = *page.info;
  if (info.artworkUrl100.rfind("https://", 0) != 0) __builtin_trap();
  if (Kedo::StorePages::CharacterCount(info.description) > 100) __builtin_trap();
  if (!ValidUtf8(info.description) || !ValidUtf8(info.trackName)) __builtin_trap();
  if (!info.artistId.empty() && !Kedo::StorePages::IsAndroidAccountId(info.artistId)) {
    __builtin_trap();
  }
  return 0;
}
