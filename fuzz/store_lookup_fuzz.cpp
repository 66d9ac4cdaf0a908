// The iOS store's lookup answer: a record or a clear refusal; ids only in a store id's form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/store/store_page_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto info = Kedo::StorePages::ParseiOSLookup(json, &why);
  if (!info) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  for (const std::string* id : {&info->trackId, &info->artistId, &info->bundleId}) {
    if (!id->empty() && !Kedo::StorePages::IsStoreId(*id)) __builtin_trap();
  }
  return 0;
}
