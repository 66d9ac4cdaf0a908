// A developer's store page (first byte: 0 Android, else iOS): an app id found is always in a
// store id's form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/store/store_page_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Short inputs are padded out past the decoding windows so the search itself is reached.
  std::string page(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool android = data[0] == 0;
  const std::size_t head = android ? 190000 : 15000;
  const std::size_t tail = android ? 20000 : 85000;
  page = std::string(head, ' ') + page + std::string(tail, ' ');
  const auto id = android ? Kedo::StorePages::ParseAndroidDeveloperPage(page)
                          : Kedo::StorePages::ParseiOSDeveloperPage(page);
  if (id && !Kedo::StorePages::IsStoreId(*id)) __builtin_trap();
  return 0;
}
